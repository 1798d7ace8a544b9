// roll_bands.h: tables that turn a roll of 0 to 9999 into what happens to a runner.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kyoso {

// Rolls strictly between `above` and `below` give `outcome`.
template <typename Outcome>
struct RollBand {
    std::int16_t above;
    std::int16_t below;
    Outcome outcome;
};

// Above every roll, for bands that reach the top of the range.
inline constexpr std::int16_t RollCeiling = 10000;

// The outcome of the first band, in table order, that holds the roll; none if no band does.
template <typename Outcome, std::size_t N>
constexpr std::optional<Outcome> Match(const std::array<RollBand<Outcome>, N>& bands,
                                       std::int16_t roll) {
    for (const RollBand<Outcome>& band : bands) {
        if (roll > band.above && roll < band.below) {
            return band.outcome;
        }
    }
    return std::nullopt;
}

}  // namespace kyoso
