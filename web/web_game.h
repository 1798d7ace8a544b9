// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// web_game.h: the one game a web page plays: the race state and the random source it draws from,
// with an operation for each event of the page and what the page reads to show the state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "field_mapping.h"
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

    // Where each runner's picture stands under `mapping`: x and y, runner by runner. The page
    // reads them after every tick, so they come without a new object each time: the span stays
    // the game's and is rewritten by the next call.
    const std::array<std::int32_t, 2 * RunnerCount>& runnerPlaces(const FieldMapping& mapping);

    // Which buttons can be pressed: bit i for Command(i + 1).
    int enabledButtons() const;
    // The period of the wandering and the racing timer, 0 while it is stopped.
    int wanderInterval() const { return Period(state_.window.Timer2); }
    int raceInterval() const { return Period(state_.window.Timer3); }
    int finishCount() const { return state_.FinishCount; }
    std::string resultCaption(int place) const { return state_.window.Label16[place].Caption; }

    // The runner's lane and, once it has finished, its place, in words.
    std::string runnerDescription(int runner) const;
    // The race's places in words, as they are announced when it ends.
    std::string resultsSpoken() const;

private:
    static int Period(const IntervalTimer& timer) { return timer.running() ? timer.Interval : 0; }

    RaceState state_;
    RandomSource& random_;
    std::array<std::int32_t, 2 * RunnerCount> places_{};
};

}  // namespace kyoso
