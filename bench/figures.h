// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// figures.h: everything the bench measures at one screen size, as the probes reported it.
#pragma once

#include <array>
#include <vector>

#include "race_state.h"
#include "statistics.h"

namespace kyoso::bench {

// How long the bench runs.
struct Settings {
    int startupRuns = 15;  // start-ups of each program
    int rounds = 5;        // plays of each program, under load
    int seconds = 20;      // of wandering and of racing in each play
};

// One program's start-ups, one figure per run.
struct Startups {
    std::vector<double> firstFrameMs;  // from spawning the process to its first complete frame
    std::vector<double> cpuMs;         // processor time used by then
    std::vector<double> peakKb;        // peak resident memory 1 s after it
    long long windowWidth = 0, windowHeight = 0;  // maximized, in px
};

// Wandering or racing.
struct PhaseFigures {
    const char* name;  // as the probes report it
    const char* title;
    double periodMs;
    // Processor time, % of a core, one figure per round: the game, the bare window moving its
    // pictures, and a bare timer ticking beside the game.
    std::vector<double> gameCpu, movingCpu, timerCpu;
    // The new races started between ticks, which the game's figure leaves out, and their cost.
    long long newRaces = 0;
    long long newRacesCpuNs = 0;
    Cadence gameTicks, timerTicks;
    RepaintSums repaints;
};

struct Figures {
    Settings settings;
    Startups game, bare;
    std::array<PhaseFigures, 2> phases{{
        {"wander", "Wandering", WanderIntervalMs, {}, {}, {}, 0, 0, {}, {}, {}},
        {"race", "Racing", RaceIntervalMs, {}, {}, {}, 0, 0, {}, {}, {}},
    }};
    long long runnerPx = 0;  // a runner picture's side in the maximized game
    // The bare window's pictures: how many, their side and their step.
    long long pictures = 0, picturePx = 0, pictureStepPx = 0;
};

}  // namespace kyoso::bench
