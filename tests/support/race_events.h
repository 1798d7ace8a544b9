// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_events.h: the five events a player and the clock can raise, and a window without a
// screen that delivers them to the race logic as the real window does.
#pragma once

#include <array>
#include <string_view>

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

// Whether the window lets the event through to the game: a greyed button raises no click and
// an idle timer no tick.
inline bool Delivered(Event event, const RaceState& state) {
    const WindowModel& window = state.window;
    switch (event) {
        case Event::Ready:
            return window.Command1.Enabled;
        case Event::Go:
            return window.Command2.Enabled;
        case Event::Reset:
            return window.Command3.Enabled;
        case Event::WanderTick:
            return window.Timer2.running();
        case Event::RaceTick:
            return window.Timer3.running();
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
