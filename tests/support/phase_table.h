// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// phase_table.h: the four phases of play, read off the buttons and timers of a race state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "race_state.h"

namespace kyoso::testing {

struct PhaseRow {
    std::string_view name;
    bool command1;
    bool command2;
    bool command3;
    std::int32_t wanderInterval;  // 0 while the wander timer is idle
    std::int32_t raceInterval;    // 0 while the race timer is idle
};

inline constexpr std::array<PhaseRow, 4> PhaseTable = {{
    {"wandering", true, false, false, WanderIntervalMs, 0},
    {"lined up", false, true, false, 0, 0},
    {"racing", false, false, false, 0, RaceIntervalMs},
    {"finished", false, false, true, 0, 0},
}};

inline bool Matches(const WindowModel& window, const PhaseRow& row) {
    const auto timerIs = [](const IntervalTimer& timer, std::int32_t interval) {
        return timer.Interval == interval && timer.running() == (interval > 0);
    };
    return window.Command1.Enabled == row.command1 && window.Command2.Enabled == row.command2 &&
           window.Command3.Enabled == row.command3 && timerIs(window.Timer2, row.wanderInterval) &&
           timerIs(window.Timer3, row.raceInterval);
}

// The name of the phase the state is in, or none if its buttons and timers fit no phase.
inline std::optional<std::string_view> PhaseOf(const RaceState& state) {
    for (const PhaseRow& row : PhaseTable) {
        if (Matches(state.window, row)) {
            return row.name;
        }
    }
    return std::nullopt;
}

}  // namespace kyoso::testing
