// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// phase.h: the four phases of play, which are nothing but which buttons are enabled and which
// timer runs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "race_state.h"

namespace kyoso {

// In the order play goes through them, from Load on.
enum class Phase { Wandering, LinedUp, Racing, Finished };

// What the buttons and timers are in a phase.
struct PhaseRow {
    Phase phase;
    std::string_view name;
    bool command1;
    bool command2;
    bool command3;
    std::int32_t wanderInterval;  // 0 while the wander timer is idle
    std::int32_t raceInterval;    // 0 while the race timer is idle
};

// By phase.
inline constexpr std::array<PhaseRow, 4> PhaseTable = {{
    {Phase::Wandering, "wandering", true, false, false, WanderIntervalMs, 0},
    {Phase::LinedUp, "lined up", false, true, false, 0, 0},
    {Phase::Racing, "racing", false, false, false, 0, RaceIntervalMs},
    {Phase::Finished, "finished", false, false, true, 0, 0},
}};
static_assert(
    [] {
        for (std::size_t p = 0; p < PhaseTable.size(); ++p) {
            if (PhaseTable[p].phase != static_cast<Phase>(p)) {
                return false;
            }
        }
        return true;
    }(),
    "keep PhaseTable's rows in the order of the Phase enum: RowOf looks a phase up by it");

inline constexpr const PhaseRow& RowOf(Phase phase) {
    return PhaseTable[static_cast<std::size_t>(phase)];
}

// The phase the state's buttons and timers express, or none if they fit no row, as on a state
// that Load has not yet started.
std::optional<Phase> PhaseOf(const RaceState& state);

}  // namespace kyoso
