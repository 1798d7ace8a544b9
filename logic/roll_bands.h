// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// roll_bands.h: tables that turn a roll of 0 to 9999 into what happens to a runner, and the
// race's own: how far each roll carries a racing runner.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "race_state.h"
#include "random_source.h"

namespace kyoso {

// Rolls from `first` to `last`, both included, give `outcome`.
template <typename Outcome>
struct RollBand {
    std::int16_t first;
    std::int16_t last;
    Outcome outcome;
};

// Whether every band of the table holds at least one roll and none that a draw cannot give.
template <typename Outcome, std::size_t N>
constexpr bool WithinRolls(const std::array<RollBand<Outcome>, N>& bands) {
    for (const RollBand<Outcome>& band : bands) {
        if (band.first < 0 || band.first > band.last || band.last > HighestRoll) {
            return false;
        }
    }
    return true;
}

// Whether no roll lies in two bands of the table, so that a table means the same in any order.
template <typename Outcome, std::size_t N>
constexpr bool Apart(const std::array<RollBand<Outcome>, N>& bands) {
    for (std::size_t a = 0; a < N; ++a) {
        for (std::size_t b = a + 1; b < N; ++b) {
            if (bands[a].first <= bands[b].last && bands[b].first <= bands[a].last) {
                return false;
            }
        }
    }
    return true;
}

// The outcome of the band that holds the roll; none if no band does.
template <typename Outcome, std::size_t N>
constexpr std::optional<Outcome> Match(const std::array<RollBand<Outcome>, N>& bands,
                                       std::int16_t roll) {
    for (const RollBand<Outcome>& band : bands) {
        if (roll >= band.first && roll <= band.last) {
            return band.outcome;
        }
    }
    return std::nullopt;
}

// How far a roll carries a racing runner towards the goal, in twips; any other roll leaves it
// standing.
inline constexpr auto Strides = std::to_array<RollBand<int>>({
    {9001, 9999, 300},
    {8001, 9000, 200},
    {1, 999, 100},
});
static_assert(WithinRolls(Strides),
              "every stride band must lie within the rolls, 0 to HighestRoll");
static_assert(Apart(Strides), "two stride bands share a roll: give each roll one stride at most");

// A runner is counted when a stride lands it in the goal window, above ParkX and at most
// GoalLineX. A stride wider than that window could carry a runner from short of the goal line to
// ParkX or beyond, where it would be held without being counted and the race would never end.
static_assert(std::all_of(Strides.begin(), Strides.end(),
                          [](const RollBand<int>& band) {
                              return band.outcome >= 0 && band.outcome <= GoalLineX - ParkX;
                          }),
              "every stride must be from 0 to GoalLineX - ParkX twips, the width of the goal "
              "window, or a runner could pass the goal without being counted");

}  // namespace kyoso
