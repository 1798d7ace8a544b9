// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// measure.cpp: the runs of the probes.
#include "measure.h"

#include <string>

#include "probe_process.h"

namespace kyoso::bench {
namespace {

// Game, bare, bare, game, game...: neither always goes first with a warm cache.
void MeasureStartups(Figures& figures) {
    for (int run = 0; run < 2 * figures.settings.startupRuns; ++run) {
        const bool game = (run % 2 == 0) == (run / 2 % 2 == 0);
        ProbeProcess probe(game ? KYOSO_PROBE : BARE_WINDOW_PROBE, {"startup"});
        Startups& startups = game ? figures.game : figures.bare;
        startups.firstFrameMs.push_back(
            static_cast<double>(probe.value("first_frame_ns")[0] - probe.spawnNs()) / 1e6);
        startups.cpuMs.push_back(static_cast<double>(probe.value("first_frame_cpu_ns")[0]) / 1e6);
        startups.peakKb.push_back(static_cast<double>(probe.value("peak_rss_kb")[0]));
        startups.windowWidth = probe.value("window_px").at(0);
        startups.windowHeight = probe.value("window_px").at(1);
    }
}

// The game wanders, then races, with a bare timer ticking beside it at the same period.
void PlayGame(Figures& figures) {
    const std::string seconds = std::to_string(figures.settings.seconds);
    ProbeProcess game(KYOSO_PROBE, {"play", seconds, seconds});
    game.readUntil("wander_start");
    ProbeProcess timer(BARE_TIMER_PROBE, {seconds, seconds});
    for (PhaseFigures& phase : figures.phases) {
        const std::string name = phase.name;
        phase.gameCpu.push_back(CpuPercent(game.value(name + "_cpu")));
        phase.newRaces += game.value(name + "_pauses")[0];
        phase.newRacesCpuNs += game.value(name + "_between_cpu")[0];
        phase.gameTicks.add(game.all(name + "_ticks"));
        phase.timerCpu.push_back(CpuPercent(timer.value(name + "_cpu")));
        phase.timerTicks.add(timer.all(name + "_ticks"));
    }
    figures.runnerPx = game.value("runner_px")[0];
}

// The bare window moves its pictures as long as the game plays.
void PlayBare(Figures& figures) {
    const std::string seconds = std::to_string(figures.settings.seconds);
    ProbeProcess moving(BARE_WINDOW_PROBE, {"play", seconds, seconds});
    for (PhaseFigures& phase : figures.phases) {
        phase.movingCpu.push_back(CpuPercent(moving.value(std::string(phase.name) + "_cpu")));
    }
    const Values& pictures = moving.value("pictures_px");
    figures.pictures = pictures.at(0);
    figures.picturePx = pictures.at(1);
    figures.pictureStepPx = pictures.at(2);
}

// A play of its own, so that noting the repaints costs the measured plays nothing.
void WatchRepaints(Figures& figures) {
    const std::string seconds = std::to_string(figures.settings.seconds);
    ProbeProcess game(KYOSO_PROBE, {"play", seconds, seconds, "repaints"});
    for (PhaseFigures& phase : figures.phases) {
        phase.repaints.add(game.value(std::string(phase.name) + "_repaint"));
    }
}

}  // namespace

Figures Measure(const Settings& settings) {
    Figures figures;
    figures.settings = settings;
    MeasureStartups(figures);
    if (settings.rounds == 0) {
        return figures;
    }
    {
        BusyLoop busy;
        for (int round = 0; round < settings.rounds; ++round) {
            if (round % 2 == 0) {
                PlayGame(figures);
                PlayBare(figures);
            } else {
                PlayBare(figures);
                PlayGame(figures);
            }
        }
    }
    WatchRepaints(figures);
    return figures;
}

}  // namespace kyoso::bench
