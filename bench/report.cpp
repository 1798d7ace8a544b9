// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// report.cpp: the bench's printout.
#include "report.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "targets.h"

namespace kyoso::bench {
namespace {

// " 0.251% 0.263%...", one per round.
std::string Rounds(const std::vector<double>& percents) {
    // Appends one item per round in the order given, each a space and the percentage to three
    // places, so {0.251, 0.263} gives " 0.251% 0.263%"; with no rounds the string is empty and
    // nothing follows the colon in the printout.
    std::string list;
    for (const double percent : percents) {
        char item[32];
        std::snprintf(item, sizeof item, " %.3f%%", percent);
        list += item;
    }
    return list;
}

// A sum spread over the ticks that made it; with no ticks it gives 0 instead of dividing by zero,
// so a phase that counted none prints zero means.
double PerTick(long long sum, long long ticks) {
    return ticks == 0 ? 0 : static_cast<double>(sum) / static_cast<double>(ticks);
}

// Each figure is the median of that program's runs, and Median gives 0 where there were none.
void PrintStartups(const Figures& f) {
    std::printf(
        "Start-up, process spawn to first complete frame, median of %d runs each, by turns:\n",
        f.settings.startupRuns);
    std::printf("  game %.1f ms, bare window %.1f ms\n", Median(f.game.firstFrameMs),
                Median(f.bare.firstFrameMs));
    std::printf(
        "  of which processor time used by the program: game %.1f ms, bare window %.1f ms\n",
        Median(f.game.cpuMs), Median(f.bare.cpuMs));
    std::printf("Peak resident memory (ru_maxrss) 1 s after the first frame, same runs:\n");
    std::printf("  game %.0f KiB, bare window %.0f KiB\n", Median(f.game.peakKb),
                Median(f.bare.peakKb));
}

void PrintPhase(const PhaseFigures& phase) {
    // A share of a core at this period, as processor time a tick.
    const auto perTickUs = [&](double percent) { return percent * phase.periodMs * 10; };
    // Each median is taken once here and used both as a percentage and as time per tick.
    const double game = Median(phase.gameCpu), moving = Median(phase.movingCpu),
                 timer = Median(phase.timerCpu);
    std::printf("%s (%.0f ms ticks):\n", phase.title, phase.periodMs);
    std::printf(
        "  processor time, median of rounds: game %.3f%% of a core (%.0f us a tick); bare window "
        "moving its pictures %.3f%% (%.0f us); bare timer beside the game %.3f%% (%.0f us)\n",
        game, perTickUs(game), moving, perTickUs(moving), timer, perTickUs(timer));
    std::printf("  each round, game:%s; bare window:%s\n", Rounds(phase.gameCpu).c_str(),
                Rounds(phase.movingCpu).c_str());
    // The line appears only when some new races were counted; their summed nanoseconds over their
    // count give nanoseconds each, and dividing by 1e6 gives milliseconds.
    if (phase.newRaces > 0) {
        std::printf(
            "  left out of the game's figure: %lld new races started with \"もう一度\", "
            "\"ようーい\" and \"ど　ん\", %.2f ms of processor time each with their repaints\n",
            phase.newRaces, PerTick(phase.newRacesCpuNs, phase.newRaces) / 1e6);
    }
    // The pairs hold a pointer to each Cadence, so building the braced list copies pointers and
    // not the intervals; both tick lines come from one format.
    for (const auto& [who, ticks] :
         {std::pair{"game", &phase.gameTicks}, std::pair{"bare timer", &phase.timerTicks}}) {
        std::printf(
            "  tick period, %s: %zu intervals, mean %.3f ms, longest %.2f ms, 99th-percentile "
            "deviation %.2f ms\n",
            who, ticks->intervals.size(), ticks->mean(), ticks->longest(),
            ticks->p99Deviation(phase.periodMs));
    }
    const RepaintSums& r = phase.repaints;
    // Means are per tick through PerTick, so a phase with no repaint ticks shows 0 px means;
    // mostPainted and windowPx are printed as summed.
    std::printf(
        "  repainted a tick, in a play of its own: mean %.0f px, most %lld px, of a %lld px "
        "window; needed: mean %.0f px; beyond what the ticks changed: %lld px in %lld of %lld "
        "ticks; whole-window repaints: %lld\n",
        PerTick(r.painted, r.ticks), r.mostPainted, r.windowPx, PerTick(r.needed, r.ticks),
        r.excess, r.ticksWithExcess, r.ticks, r.wholeWindow);
}

// Formats a figure or a limit for the targets table by its unit, for example 1.05 as a ratio gives
// "1.050 x", 0.5 as a percent "0.50%".
std::string Shown(double value, Target::Unit unit) {
    char text[32];
    switch (unit) {
        case Target::Unit::Ratio:
            std::snprintf(text, sizeof text, "%.3f x", value);
            break;
        case Target::Unit::Percent:
            std::snprintf(text, sizeof text, "%.2f%%", value);
            break;
        case Target::Unit::Pixels:
            std::snprintf(text, sizeof text, "%.0f px", value);
            break;
    }
    return text;
}

}  // namespace

// Window sizes and start-ups are printed in every case; the play section follows only when rounds
// were played.
void PrintFigures(const Figures& f) {
    std::printf("Windows maximized: game %lld by %lld, bare window %lld by %lld\n",
                f.game.windowWidth, f.game.windowHeight, f.bare.windowWidth, f.bare.windowHeight);
    PrintStartups(f);
    // With no rounds the bench ran no play, so there are no phase figures to print.
    if (f.settings.rounds == 0) {
        return;
    }
    std::printf("\nPlay: %d rounds of %d s wandering and %d s racing, a busy loop on one core\n",
                f.settings.rounds, f.settings.seconds, f.settings.seconds);
    std::printf(
        "  runner pictures %lld px; the bare window moving %lld pictures of %lld px, each "
        "stepping %lld px a tick\n",
        f.runnerPx, f.pictures, f.picturePx, f.pictureStepPx);
    for (const PhaseFigures& phase : f.phases) {
        PrintPhase(phase);
    }
}

void PrintTargets(const Figures& f) {
    std::printf("Targets:\n");
    for (const Target& target : Targets) {
        // NaN is the figure of a target the run did not measure.
        const double figure = target.figure(f);
        const bool measured = !std::isnan(figure);
        // A figure that is not measured is never met; measured is tested first so that it gets its
        // own verdict and not MISSED.
        const bool met = measured && figure <= target.limit;
        // Each c_str points into a temporary string from Shown, which lives until this printf call
        // returns.
        std::printf("  %-28s %12s  limit %-9s %s\n", target.name,
                    measured ? Shown(figure, target.unit).c_str() : "-",
                    Shown(target.limit, target.unit).c_str(),
                    !measured ? "not measured"
                    : met     ? "met"
                              : "MISSED");
        std::printf("      %s\n", target.measuredAs);
    }
}

}  // namespace kyoso::bench
