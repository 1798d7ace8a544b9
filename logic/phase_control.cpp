// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// phase_control.cpp: the start of the game and the three button commands.
#include <string>

#include "race.h"

namespace kyoso {

void OnLoad(RaceState& state) {
    WindowModel& window = state.window;
    // Timer2 is still enabled from its creation, so this alone sets the runners wandering.
    window.Timer2.Interval = WanderIntervalMs;
    window.Command2.Enabled = false;
    window.Command3.Enabled = false;
}

void OnReady(RaceState& state) {
    WindowModel& window = state.window;
    window.Timer2.stop();
    for (int i = 0; i < RunnerCount; ++i) {
        window.Image1[i].Left = StartLineX;
        window.Image1[i].Top = static_cast<std::int16_t>(LaneTop0 + LaneStep * i);
    }
    window.Command1.Enabled = false;
    window.Command2.Enabled = true;
}

void OnGo(RaceState& state) {
    WindowModel& window = state.window;
    window.Timer3.start(RaceIntervalMs);
    window.Command2.Enabled = false;
}

void OnReset(RaceState& state, RandomSource& random) {
    WindowModel& window = state.window;
    for (ResultLabel& result : window.Label16) {
        result.Caption.clear();
    }
    for (Picture& runner : window.Image1) {
        random.ReseedFromClock();
        runner.Left = DrawScatterX(random);
        runner.Top = DrawScatterY(random);
    }
    window.Command1.Enabled = true;
    window.Command3.Enabled = false;
    window.Timer2.start(WanderIntervalMs);
    window.Timer3.stop();
    state.FinishCount = 0;
}

}  // namespace kyoso
