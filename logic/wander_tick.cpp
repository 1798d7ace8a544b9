// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// wander_tick.cpp: the runners' stroll about the field while they wait for the line-up.
#include <array>

#include "race.h"
#include "roll_bands.h"

namespace kyoso {
namespace {

// A roll turns the runner; any roll outside these bands keeps its heading.
constexpr auto Turns = std::to_array<RollBand<WanderDirection>>({
    {9001, 9999, WanderDirection::Right},
    {8001, 9000, WanderDirection::Left},
    {1, 999, WanderDirection::Down},
    {1001, 1999, WanderDirection::Up},
});
static_assert(WithinRolls(Turns), "every turn band must lie within the rolls, 0 to HighestRoll");
static_assert(Apart(Turns), "two turn bands share a roll: give each roll one turn at most");

// A step the way `direction` says.
struct Step {
    WanderDirection direction;
    float Picture::*axis;
    int twips;
};

// By direction: a runner's WanderDir finds its step here.
constexpr auto Steps = std::to_array<Step>({
    {WanderDirection::Right, &Picture::Left, +WanderStep},
    {WanderDirection::Left, &Picture::Left, -WanderStep},
    {WanderDirection::Down, &Picture::Top, +WanderStep},
    {WanderDirection::Up, &Picture::Top, -WanderStep},
});
static_assert(
    [] {
        for (std::size_t d = 0; d < Steps.size(); ++d) {
            if (Steps[d].direction != static_cast<WanderDirection>(d)) {
                return false;
            }
        }
        // Up is the last direction.
        return Steps.size() == static_cast<std::size_t>(WanderDirection::Up) + 1;
    }(),
    "give every WanderDirection its step, in the order of the enum's values");

// A runner past a limit is put back at `backTo`.
struct Bound {
    double low;
    double lowBackTo;
    double high;
    double highBackTo;
};

// Between the goal and start lines, the runner is put back on the line it crossed; across the
// field's top and bottom it is put back a step inside.
constexpr Bound LeftBound{GoalLineX, GoalLineX, StartLineX, StartLineX};
constexpr Bound TopBound{FieldTop, FieldTop + WanderStep, FieldBottom, FieldBottom - WanderStep};

void Keep(float& position, const Bound& bound) {
    const double value = position;
    if (value > bound.high) {
        position = static_cast<float>(bound.highBackTo);
    } else if (value < bound.low) {
        position = static_cast<float>(bound.lowBackTo);
    }
}

}  // namespace

void OnWanderTick(RaceState& state, RandomSource& random) {
    for (int i = 0; i < RunnerCount; ++i) {
        random.ReseedFromClock();
        WanderDirection& heading = state.WanderDir[i];
        heading = Match(Turns, DrawRoll(random)).value_or(heading);

        Picture& runner = state.window.Image1[i];
        const Step& step = Steps[static_cast<std::size_t>(heading)];
        Shift(runner.*step.axis, step.twips);
        Keep(runner.Left, LeftBound);
        Keep(runner.Top, TopBound);
    }
}

}  // namespace kyoso
