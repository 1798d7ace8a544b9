// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// roll_bands.h: tables that turn a roll of 0 to 9999 into what happens to a runner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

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

}  // namespace kyoso
