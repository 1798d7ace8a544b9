// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// targets.cpp: the table of targets.
#include "targets.h"

#include <cmath>
#include <limits>

namespace kyoso::bench {
namespace {

// Marks a figure the run did not measure; PrintTargets tests for it with isnan.
constexpr double NotMeasured = std::numeric_limits<double>::quiet_NaN();

double Ratio(const std::vector<double>& game, const std::vector<double>& yardstick) {
    // Either list empty gives NaN, because Median would give 0 and the ratio would be 0 or a
    // division by zero.
    return game.empty() || yardstick.empty() ? NotMeasured : Median(game) / Median(yardstick);
}

template <std::size_t P>
double CpuRatio(const Figures& f) {
    // P indexes the phases; the table uses 0 for wandering and 1 for racing.
    return Ratio(f.phases[P].gameCpu, f.phases[P].movingCpu);
}

// How far the mean tick period strays from the game's period, in % of it.
template <std::size_t P>
double PeriodError(const Figures& f) {
    const PhaseFigures& phase = f.phases[P];
    // With no intervals the mean would be 0 and look like a 100% error, so NaN stands there; a
    // mean of 16.2 ms at a 16 ms period gives 1.25%.
    return phase.gameTicks.intervals.empty()
               ? NotMeasured
               : 100 * std::abs(phase.gameTicks.mean() - phase.periodMs) / phase.periodMs;
}

template <std::size_t P>
double RepaintExcess(const Figures& f) {
    const RepaintSums& repaints = f.phases[P].repaints;
    // The excess pixels are summed over every tick, so with a limit of 0 a single pixel beyond
    // what was needed misses the target.
    return repaints.ticks == 0 ? NotMeasured : static_cast<double>(repaints.excess);
}

// These descriptions are shared by the wandering and racing rows of each pair.
constexpr const char* CpuMeasure =
    "median over the rounds of processor time per wall-clock second, the game over the bare "
    "window moving a picture of a runner's size for each runner, each a runner's step a tick, at "
    "the same period; one core busy";
constexpr const char* PeriodMeasure =
    "mean interval between the game's ticks, from each tick's wake-up, over every round; one "
    "core busy";
constexpr const char* RepaintMeasure =
    "pixels repainted in a tick beyond the old and new places of the runners that moved and the "
    "result boxes and buttons the tick changed, over every tick of a play of its own";

}  // namespace

// PrintTargets prints the rows in this order; each row holds its name, the limit it must stay at
// or under, its unit, how it is measured, and the function that computes its figure from the run.
const std::array<Target, 8> Targets = {{
    {"start-up to first frame", 1.10, Target::Unit::Ratio,
     "median time from spawning the process to its first complete frame, the game over the bare "
     "window, started by turns",
     [](const Figures& f) { return Ratio(f.game.firstFrameMs, f.bare.firstFrameMs); }},
    {"peak memory", 1.10, Target::Unit::Ratio,
     "median peak resident set (ru_maxrss) 1 s after the first frame, the game over the bare "
     "window, same runs",
     [](const Figures& f) { return Ratio(f.game.peakKb, f.bare.peakKb); }},
    {"processor time, wandering", 1.10, Target::Unit::Ratio, CpuMeasure, CpuRatio<0>},
    {"processor time, racing", 1.10, Target::Unit::Ratio, CpuMeasure, CpuRatio<1>},
    {"tick period, wandering", 1.0, Target::Unit::Percent, PeriodMeasure, PeriodError<0>},
    {"tick period, racing", 1.0, Target::Unit::Percent, PeriodMeasure, PeriodError<1>},
    {"repaints, wandering", 0, Target::Unit::Pixels, RepaintMeasure, RepaintExcess<0>},
    {"repaints, racing", 0, Target::Unit::Pixels, RepaintMeasure, RepaintExcess<1>},
}};

}  // namespace kyoso::bench
