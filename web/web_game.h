// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_game.h: the one game a web page plays: the race state and the random source it draws from,
// with an operation for each event of the page.
#pragma once

#include "race.h"

namespace kyoso {

// Runs the logic's operations on the state it holds. The page binds its events to these and,
// after each, reads the state to show it; the source of randomness is the page's (the clock's, or
// a test's scripted draws) and must outlive the game.
class WebGame {
public:
    explicit WebGame(RandomSource& random) : random_(random) {}

    void OnLoad() { kyoso::OnLoad(state_); }
    void OnReady() { kyoso::OnReady(state_); }
    void OnGo() { kyoso::OnGo(state_); }
    void OnReset() { kyoso::OnReset(state_, random_); }
    void OnWanderTick() { kyoso::OnWanderTick(state_, random_); }
    void OnRaceTick() { kyoso::OnRaceTick(state_, random_); }

    const RaceState& state() const { return state_; }

private:
    RaceState state_;
    RandomSource& random_;
};

}  // namespace kyoso
