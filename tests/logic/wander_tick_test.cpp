// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The stroll before the line-up: which rolls turn a runner, how far it steps, and the bounds
// that keep it on the field.
#include <gtest/gtest.h>

#include <string>

#include "race.h"
#include "scripted_random.h"

namespace kyoso {
namespace {

using testing::ScriptedRandom;
using enum WanderDirection;

const char* Name(WanderDirection heading) {
    constexpr const char* names[] = {"right", "left", "down", "up"};
    return names[static_cast<int>(heading)];
}

// Runner 0 wanders one tick from the given place and heading on the given roll; the others
// roll 0 and keep their headings.
RaceState WanderOnce(Picture from, WanderDirection heading, int roll) {
    RaceState state;
    state.window.Image1[0] = from;
    state.WanderDir[0] = heading;
    ScriptedRandom random = ScriptedRandom::Rolls({roll});
    OnWanderTick(state, random);
    return state;
}

TEST(WanderTick, RollBandsTurnTheRunnerAtTheirStrictEdges) {
    struct Case {
        int roll;
        WanderDirection before;
        WanderDirection after;
        Picture at;  // from 5000, 3000
    };
    const Case cases[] = {
        {0, Left, Left, {4900, 3000}},     {1, Left, Down, {5000, 3100}},
        {999, Left, Down, {5000, 3100}},   {1000, Left, Left, {4900, 3000}},
        {1001, Right, Up, {5000, 2900}},   {1999, Right, Up, {5000, 2900}},
        {2000, Down, Down, {5000, 3100}},  {8000, Up, Up, {5000, 2900}},
        {8001, Up, Left, {4900, 3000}},    {9000, Up, Left, {4900, 3000}},
        {9001, Down, Right, {5100, 3000}}, {9999, Down, Right, {5100, 3000}},
    };
    for (const Case& c : cases) {
        const RaceState state = WanderOnce({5000, 3000}, c.before, c.roll);
        EXPECT_EQ(state.WanderDir[0], c.after)
            << "roll " << c.roll << " heading " << Name(c.before);
        EXPECT_EQ(state.window.Image1[0].Left, c.at.Left) << "roll " << c.roll;
        EXPECT_EQ(state.window.Image1[0].Top, c.at.Top) << "roll " << c.roll;
    }
}

// Sideways the runner is put back on the line it crossed; across the top or bottom of the
// field it is put back a whole step inside.
TEST(WanderTick, BoundsHoldTheRunnerOnTheField) {
    struct Case {
        Picture from;
        WanderDirection heading;
        Picture to;
    };
    const Case cases[] = {
        {{10000, 3000}, Right, {10000, 3000}}, {{9950, 3000}, Right, {10000, 3000}},
        {{500, 3000}, Left, {500, 3000}},      {{550, 3000}, Left, {500, 3000}},
        {{5000, 6000}, Down, {5000, 5900}},    {{5000, 5950}, Down, {5000, 5900}},
        {{5000, 6000}, Right, {5100, 6000}},   {{5000, 600}, Up, {5000, 700}},
        {{5000, 650}, Up, {5000, 700}},
    };
    for (const Case& c : cases) {
        const RaceState state = WanderOnce(c.from, c.heading, 0);
        EXPECT_EQ(state.window.Image1[0].Left, c.to.Left)
            << "from " << c.from.Left << "," << c.from.Top << " going " << Name(c.heading);
        EXPECT_EQ(state.window.Image1[0].Top, c.to.Top)
            << "from " << c.from.Left << "," << c.from.Top << " going " << Name(c.heading);
    }
}

TEST(WanderTick, EveryRunnerReseedsThenRollsForItselfInIndexOrder) {
    // Runner i rolls the i-th of these, round and round: each turn, then a roll that keeps the
    // fresh heading, right.
    struct Turn {
        int roll;
        WanderDirection heading;
    };
    constexpr Turn turns[] = {{9999, Right}, {8500, Left}, {500, Down}, {1500, Up}, {0, Right}};
    RaceState state;
    ScriptedRandom random;
    std::string trace;
    for (int i = 0; i < RunnerCount; ++i) {
        random.addRolls({turns[i % 5].roll});
        trace += "Su";
    }
    OnWanderTick(state, random);

    EXPECT_EQ(random.trace(), trace);
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(state.WanderDir[i], turns[i % 5].heading) << "runner " << i + 1;
    }
    EXPECT_EQ(state.window.Image1[3].Top, DesignPositions[3].Top - 100);
    EXPECT_EQ(state.window.Image1[4].Left, DesignPositions[4].Left + 100)
        << "a fresh runner heads right until a roll turns it";
}

}  // namespace
}  // namespace kyoso
