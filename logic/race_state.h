// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_state.h: the one record the race logic reads and writes, and the field it runs on.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace kyoso {

inline constexpr int RunnerCount = 8;
// Only the first three places are shown; later arrivals are counted but not named.
inline constexpr int PlaceCount = 3;

// The field, in twips from the top-left of the window's client area, y downwards.
inline constexpr std::int16_t StartLineX = 10000;
inline constexpr std::int16_t GoalLineX = 500;
// Finished runners are held here, just past the goal line; anything at or left of it has
// already been counted.
inline constexpr std::int16_t ParkX = 200;
// A wandering runner's Top stays from the field's top to its bottom.
inline constexpr std::int16_t FieldTop = 600;
inline constexpr std::int16_t FieldBottom = 6000;
// The start and goal lines run down from the field's top to here.
inline constexpr std::int16_t LineBottom = 6240;
// The first lane runs along the field's top.
inline constexpr std::int16_t LaneTop0 = FieldTop;
inline constexpr std::int16_t LaneStep = 700;
// How far a wandering runner steps each tick, along one axis.
inline constexpr std::int16_t WanderStep = 100;

// Twips from `first` to `last`, both included.
struct TwipSpan {
    std::int16_t first;
    std::int16_t last;

    constexpr bool within(std::int16_t low, std::int16_t high) const {
        return first <= last && low <= first && last <= high;
    }
};

// Where "もう一度" scatters the runners.
inline constexpr TwipSpan ScatterLeft{GoalLineX, 9499};
inline constexpr TwipSpan ScatterTop{FieldTop, 5599};

// The wander bounds act only on the axis a runner has just moved along, which holds as long as
// every runner starts out on the field.
static_assert(ScatterLeft.within(GoalLineX, StartLineX) && ScatterTop.within(FieldTop, FieldBottom),
              "the scatter must put runners on the field, between GoalLineX and StartLineX and "
              "from FieldTop to FieldBottom");
static_assert(LaneTop0 >= FieldTop && LaneTop0 + LaneStep * (RunnerCount - 1) <= FieldBottom,
              "the lowest lane falls below the field: with more runners, bring the lanes closer "
              "(LaneStep) or make the field taller (FieldBottom, LineBottom and the window's "
              "layout below it)");

// Timer periods in milliseconds.
inline constexpr std::int32_t WanderIntervalMs = 200;
inline constexpr std::int32_t RaceIntervalMs = 100;

// A runner's picture; its top-left corner is where the runner is.
struct Picture {
    float Left = 0;
    float Top = 0;

    bool operator==(const Picture&) const = default;
};

// Where the runners stand when the window first opens, by runner.
inline constexpr auto DesignPositions = std::to_array<Picture>({
    {3720, 960},
    {6120, 1200},
    {2880, 2160},
    {7800, 1440},
    {5640, 2520},
    {2880, 3600},
    {4320, 4560},
    {6480, 4440},
});
static_assert(DesignPositions.size() == RunnerCount,
              "give each runner a design position: one row of DesignPositions per runner");
static_assert(std::all_of(DesignPositions.begin(), DesignPositions.end(),
                          [](const Picture& runner) {
                              return runner.Left >= GoalLineX && runner.Left <= StartLineX &&
                                     runner.Top >= FieldTop && runner.Top <= FieldBottom;
                          }),
              "every design position must lie on the field, between GoalLineX and StartLineX and "
              "from FieldTop to FieldBottom");

struct CommandButton {
    bool Enabled = true;

    bool operator==(const CommandButton&) const = default;
};

struct IntervalTimer {
    bool Enabled = true;
    std::int32_t Interval = 0;  // milliseconds

    // A timer ticks only while it is enabled with a positive interval, so a fresh one is idle.
    bool running() const { return Enabled && Interval > 0; }
    void start(std::int32_t intervalMs) {
        Enabled = true;
        Interval = intervalMs;
    }
    void stop() {
        Enabled = false;
        Interval = 0;
    }

    bool operator==(const IntervalTimer&) const = default;
};

struct ResultLabel {
    std::string Caption;

    bool operator==(const ResultLabel&) const = default;
};

// The properties of the window's items that the game reads and writes. The window shows
// this after every operation; the runners' positions live here and nowhere else.
struct WindowModel {
    std::array<Picture, RunnerCount> Image1 = DesignPositions;
    CommandButton Command1;                       // "ようーい"
    CommandButton Command2;                       // "ど　ん"
    CommandButton Command3;                       // "もう一度"
    IntervalTimer Timer2;                         // wandering
    IntervalTimer Timer3;                         // racing
    std::array<ResultLabel, PlaceCount> Label16;  // runner numbers of places 1 to 3

    bool operator==(const WindowModel&) const = default;
};

// The way a runner wandered last; it keeps going that way until a roll turns it.
enum class WanderDirection : std::int16_t { Right = 0, Left = 1, Down = 2, Up = 3 };

// Everything the game knows. The phase of play is not stored: it is which buttons are
// enabled and which timer runs.
struct RaceState {
    std::int16_t FinishCount = 0;  // runners counted at the goal in this race, at most RunnerCount
    // Never reset, so after a race each runner wanders on the way it went before the line-up.
    std::array<WanderDirection, RunnerCount> WanderDir{};
    WindowModel window;

    bool operator==(const RaceState&) const = default;
};

// Moves a stored position by a whole number of twips. Positions are kept in single
// precision, as the window's items hold them, and the sum is taken in double.
inline void Shift(float& position, int twips) {
    position = static_cast<float>(static_cast<double>(position) + twips);
}

}  // namespace kyoso
