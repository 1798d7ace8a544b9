// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// phase.cpp: the phase of play, read off the buttons and timers.
#include "phase.h"

namespace kyoso {
namespace {

// A timer that runs at `interval`, or is idle where that is 0.
bool TimerIs(const IntervalTimer& timer, std::int32_t interval) {
    return timer.Interval == interval && timer.running() == (interval > 0);
}

bool Matches(const WindowModel& window, const PhaseRow& row) {
    return window.Command1.Enabled == row.command1 && window.Command2.Enabled == row.command2 &&
           window.Command3.Enabled == row.command3 && TimerIs(window.Timer2, row.wanderInterval) &&
           TimerIs(window.Timer3, row.raceInterval);
}

}  // namespace

std::optional<Phase> PhaseOf(const RaceState& state) {
    for (const PhaseRow& row : PhaseTable) {
        if (Matches(state.window, row)) {
            return row.phase;
        }
    }
    return std::nullopt;
}

}  // namespace kyoso
