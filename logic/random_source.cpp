// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// random_source.cpp: the clock-reseeded generator and the game's scaled draws.
#include "random_source.h"

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>

#include "race_state.h"

namespace kyoso {
namespace {

// PCG32 (O'Neill), XSH-RR output on a 64-bit linear congruential state.
constexpr std::uint64_t PcgMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t PcgIncrement = 1442695040888963407ULL;
constexpr std::uint64_t PcgInitialState = 0x853c49e6748fea9bULL;

// SplitMix64's finaliser: a bijection that spreads every input bit over the whole word.
std::uint64_t Mix(std::uint64_t x) {
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A whole number from `first` to `last`, each as likely as the others.
std::int16_t Scaled(RandomSource& random, int first, int last) {
    const double u = random.NextUniform();
    return static_cast<std::int16_t>(std::floor(u * (last - first + 1)) + first);
}

}  // namespace

std::int16_t DrawRoll(RandomSource& random) {
    return Scaled(random, 0, HighestRoll);
}
std::int16_t DrawScatterX(RandomSource& random) {
    return Scaled(random, ScatterLeft.first, ScatterLeft.last);
}
std::int16_t DrawScatterY(RandomSource& random) {
    return Scaled(random, ScatterTop.first, ScatterTop.last);
}

double TimeOfDay() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto sinceMidnight = sinceEpoch - floor<days>(sinceEpoch);
    return duration<double>(sinceMidnight).count();
}

ClockSeededRandom::ClockSeededRandom(Clock clock)
    : clock_(std::move(clock)), state_(PcgInitialState) {}

void ClockSeededRandom::ReseedFromClock() {
    // The reading's bits as they are. Copied rather than std::bit_cast, which the WebAssembly
    // build's standard library lacks.
    const double reading = clock_();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &reading, sizeof bits);
    state_ = Mix(state_ ^ bits);
}

float ClockSeededRandom::NextUniform() {
    // The top 24 bits fill a float's mantissa exactly, so the largest value is 1 - 2^-24.
    return static_cast<float>(next() >> 8) * 0x1p-24f;
}

std::uint32_t ClockSeededRandom::next() {
    const std::uint64_t old = state_;
    state_ = old * PcgMultiplier + PcgIncrement;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
    const auto rotation = static_cast<int>(old >> 59);
    return std::rotr(xorShifted, rotation);
}

}  // namespace kyoso
