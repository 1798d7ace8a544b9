// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// spoken.h: what a screen reader says of the race as it goes: who each runner is, where it
// stands, and the results.
#pragma once

#include <array>
#include <optional>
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

// The runner the player cheers for, and the place it took in a finished race, from 0: the order
// in which the race counted the arrivals.
struct Cheered {
    int runner;
    int place;
};

// How the runners the player cheered for have fared this session: in how many races, and how
// often each place shown.
struct CheerTally {
    int races = 0;
    std::array<int, PlaceCount> places{};

    bool operator==(const CheerTally&) const = default;
};

// A place by its number, from 0: "１着" to "８着".
std::string PlaceName(int place);

// A finished race's places, each with its runner, where the runner cheered for came if there is
// one, and what "もう一度" does next: said once as the race ends.
std::string ResultsSpoken(const std::array<Standing, RunnerCount>& standings,
                          const std::optional<Cheered>& cheered);

// What is said as the player picks a runner to cheer for, and as they give the pick up.
std::string PickSpoken(int runner);
inline constexpr const char* PickClearedSpoken = "応援をやめます";

// The two lines told as a race with a pick ends: where the runner came, and the session's tally.
std::array<std::string, 2> PickLinesOf(const Cheered& cheered, const CheerTally& tally);

}  // namespace kyoso
