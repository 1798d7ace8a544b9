// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_events.h: the five events a player and the clock can raise, and a window without a
// screen that delivers them to the race logic as the real window does.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "phase.h"
#include "race.h"

namespace kyoso::testing {

// A click on one of the three buttons, or a tick of one of the two timers.
enum class Event { Ready, Go, Reset, WanderTick, RaceTick };

inline constexpr std::array<Event, 5> AllEvents = {
    Event::Ready, Event::Go, Event::Reset, Event::WanderTick, Event::RaceTick,
};

inline std::string_view NameOf(Event event) {
    constexpr std::array<std::string_view, 5> names = {
        "click on Command1", "click on Command2", "click on Command3",
        "tick of Timer2",    "tick of Timer3",
    };
    return names[static_cast<std::size_t>(event)];
}

// Whether the window lets the event through to the game: in each phase only its enabled button
// raises a click and only its running timer ticks. In no phase at all, nothing gets through.
inline bool Delivered(Event event, const RaceState& state) {
    const std::optional<Phase> phase = PhaseOf(state);
    if (!phase) {
        return false;
    }
    const PhaseRow& row = RowOf(*phase);
    switch (event) {
        case Event::Ready:
            return row.command1;
        case Event::Go:
            return row.command2;
        case Event::Reset:
            return row.command3;
        case Event::WanderTick:
            return row.wanderInterval > 0;
        case Event::RaceTick:
            return row.raceInterval > 0;
    }
    return false;
}

// Runs the operation the event raises, if the window would deliver it at all.
inline void Deliver(Event event, RaceState& state, RandomSource& random) {
    if (!Delivered(event, state)) {
        return;
    }
    switch (event) {
        case Event::Ready:
            OnReady(state);
            break;
        case Event::Go:
            OnGo(state);
            break;
        case Event::Reset:
            OnReset(state, random);
            break;
        case Event::WanderTick:
            OnWanderTick(state, random);
            break;
        case Event::RaceTick:
            OnRaceTick(state, random);
            break;
    }
}

}  // namespace kyoso::testing
