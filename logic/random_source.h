// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// random_source.h: the game's random numbers, drawn from a generator reseeded by the clock.
#pragma once

#include <cstdint>
#include <functional>

namespace kyoso {

// The one source of randomness. The game reseeds it at the start of every runner's turn and
// then draws; tests substitute a source that hands out scripted values.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Mixes the time of day into the generator's state.
    virtual void ReseedFromClock() = 0;
    // The next value, uniform on [0, 1); never 1.
    virtual float NextUniform() = 0;
};

// A roll is a whole number from 0 to this.
inline constexpr std::int16_t HighestRoll = 9999;

// The scaled draws: each takes one uniform value.
std::int16_t DrawRoll(RandomSource& random);      // 0 to HighestRoll
std::int16_t DrawScatterX(RandomSource& random);  // within ScatterLeft, 500 to 9499
std::int16_t DrawScatterY(RandomSource& random);  // within ScatterTop, 600 to 5599

// Seconds since midnight (UTC), with fraction.
double TimeOfDay();

// A PCG32 generator. A reseed hashes the clock reading into the current state rather than
// replacing it, so the eight reseeds of one tick, which all fall within one clock reading,
// still leave the runners drawing different values.
class ClockSeededRandom final : public RandomSource {
public:
    using Clock = std::function<double()>;  // seconds since midnight

    explicit ClockSeededRandom(Clock clock = TimeOfDay);

    void ReseedFromClock() override;
    float NextUniform() override;

private:
    std::uint32_t next();

    Clock clock_;
    std::uint64_t state_;
};

}  // namespace kyoso
