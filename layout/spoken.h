// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// spoken.h: what a screen reader says of the race as it goes: who each runner is, where it
// stands, and the results.
#pragma once

#include <array>
#include <string>

#include "race_state.h"

namespace kyoso {

// Where a runner stands in the race.
struct Standing {
    bool finished = false;  // held at the goal
    int place = -1;         // the place it took among those shown, from 0; -1 for none

    bool operator==(const Standing&) const = default;
};

// Every runner's standing, read off the game: a runner held past the goal line has finished,
// and a result box that shows its number gives its place.
std::array<Standing, RunnerCount> StandingsOf(const WindowModel& model);

// The runner's number and character: "1番 サル".
std::string RunnerName(int runner);

// The runner's lane and, once it has finished, its place: "1コース", "1コース、ゴール",
// "1コース、１着でゴール".
std::string RunnerDescription(int runner, const Standing& standing);

// A finished race's places, each with its runner, and what "もう一度" does next: what a
// screen reader says as the focus comes to that button.
std::string ResultsSpoken(const std::array<Standing, RunnerCount>& standings);

}  // namespace kyoso
