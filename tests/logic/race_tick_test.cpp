// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The race itself: how far each roll carries a runner, how arrivals are counted, held and
// named, and how the eighth arrival ends the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "phase_printing.h"
#include "race.h"
#include "race_length.h"
#include "scripted_random.h"

namespace kyoso {
namespace {

using testing::DashRoll;
using testing::RaceTickLimit;
using testing::ScriptedRandom;

RaceState LinedUpAndOff() {
    RaceState state;
    OnLoad(state);
    OnReady(state);
    OnGo(state);
    return state;
}

TEST(RaceTick, RollBandsCarryTheRunnerZeroToThreeHundredTwips) {
    const std::pair<int, int> rollToStride[] = {
        {0, 0},    {1, 100},  {999, 100},  {1000, 0},   {1001, 0},   {1999, 0},
        {2000, 0}, {8000, 0}, {8001, 200}, {9000, 200}, {9001, 300}, {9999, 300},
    };
    for (const auto& [roll, stride] : rollToStride) {
        RaceState state = LinedUpAndOff();
        ScriptedRandom random = ScriptedRandom::Rolls({roll});
        OnRaceTick(state, random);
        EXPECT_EQ(state.window.Image1[0].Left, 10000 - stride) << "roll " << roll;
        EXPECT_EQ(state.window.Image1[0].Top, 600) << "a runner keeps its lane";
    }
}

TEST(RaceTick, ARunnerIsCountedAndHeldWhenItReachesTheGoalLine) {
    struct Case {
        float from;
        int roll;
        float to;
        bool counted;
    };
    const Case cases[] = {
        {600, 9500, 200, true},   // lands at 300, past the line
        {800, 9500, 200, true},   // lands at 500, on the line
        {600, 500, 200, true},    // lands at 500 by a short stride
        {600, 5000, 600, false},  // stands still, short of the line
        {700, 8500, 200, true},   // lands at 500 by a middle stride
        {800, 8500, 600, false},  // lands at 600, one stride short
        {200, 9999, 200, false},  // already held: runs to -100, is put back, not counted again
        {200, 0, 200, false},     // already held, standing still
    };
    for (const Case& c : cases) {
        RaceState state = LinedUpAndOff();
        state.window.Image1[0].Left = c.from;
        ScriptedRandom random = ScriptedRandom::Rolls({c.roll});
        OnRaceTick(state, random);
        const std::string where =
            "from " + std::to_string(static_cast<int>(c.from)) + " roll " + std::to_string(c.roll);
        EXPECT_EQ(state.window.Image1[0].Left, c.to) << where;
        EXPECT_EQ(state.FinishCount, c.counted ? 1 : 0) << where;
        EXPECT_EQ(state.window.Label16[0].Caption, c.counted ? "1" : "") << where;
    }
}

TEST(RaceTick, RunnersArrivingInTheSameTickTakeTheirPlacesInIndexOrder) {
    RaceState state = LinedUpAndOff();
    state.window.Image1[2].Left = 600;
    state.window.Image1[5].Left = 700;
    // The runners after the sixth roll 0, as a script that has run out gives.
    ScriptedRandom random = ScriptedRandom::Rolls({0, 0, 9999, 0, 0, 9999});
    OnRaceTick(state, random);

    EXPECT_EQ(state.window.Label16[0].Caption, "3");
    EXPECT_EQ(state.window.Label16[1].Caption, "6");
    EXPECT_EQ(state.window.Label16[2].Caption, "");
    EXPECT_EQ(state.FinishCount, 2);
}

TEST(RaceTick, FourthToSeventhArrivalsAreHeldButNamedNowhere) {
    RaceState state = LinedUpAndOff();
    state.FinishCount = 3;
    state.window.Label16 = {{{"8"}, {"7"}, {"6"}}};
    for (int i = 0; i < 4; ++i) {
        state.window.Image1[i].Left = 600;
    }
    ScriptedRandom random = ScriptedRandom::Rolls({9999, 9999, 9999, 9999});
    OnRaceTick(state, random);

    EXPECT_EQ(state.FinishCount, 7);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(state.window.Image1[i].Left, 200) << "runner " << i + 1;
    }
    EXPECT_EQ(state.window.Label16[0].Caption, "8");
    EXPECT_EQ(state.window.Label16[1].Caption, "7");
    EXPECT_EQ(state.window.Label16[2].Caption, "6");
    EXPECT_EQ(PhaseOf(state), Phase::Racing);
}

TEST(RaceTick, TheEighthArrivalEndsTheTickAndTheRace) {
    RaceState state = LinedUpAndOff();
    state.FinishCount = RunnerCount - 1;
    for (Picture& runner : state.window.Image1) {
        runner.Left = 200;
    }
    state.window.Image1[4].Left = 600;
    ScriptedRandom random;
    random.addRollForEachRunner(DashRoll);
    OnRaceTick(state, random);

    EXPECT_EQ(state.FinishCount, RunnerCount);
    EXPECT_EQ(random.trace(), "SuSuSuSuSu") << "runners after the last arrival are not visited";
    EXPECT_EQ(random.remaining(), RunnerCount - 5u);
    EXPECT_EQ(PhaseOf(state), Phase::Finished);
    EXPECT_FALSE(state.window.Timer3.Enabled);
    for (const Picture& runner : state.window.Image1) {
        EXPECT_EQ(runner.Left, 200);
    }
}

// A whole race on the real generator: each runner arrives once, is held from then on, and
// the result boxes name the first three arrivals in order.
TEST(RaceTick, AWholeRaceRunsTickByTickToItsEnd) {
    for (double reading : {0.0, 1234.5, 86399.9}) {
        RaceState state = LinedUpAndOff();
        ClockSeededRandom random([reading] { return reading; });
        std::vector<int> arrivals;
        int ticks = 0;
        while (state.window.Timer3.running()) {
            ASSERT_LT(++ticks, RaceTickLimit) << "race never ended, reading " << reading;
            std::array<float, RunnerCount> before{};
            std::transform(state.window.Image1.begin(), state.window.Image1.end(), before.begin(),
                           [](const Picture& runner) { return runner.Left; });
            OnRaceTick(state, random);
            for (int i = 0; i < RunnerCount; ++i) {
                const float left = state.window.Image1[i].Left;
                EXPECT_EQ(state.window.Image1[i].Top, 600 + 700 * i);
                if (before[i] == 200) {
                    EXPECT_EQ(left, 200) << "a held runner stays held";
                } else if (left == 200) {
                    arrivals.push_back(i);
                } else {
                    EXPECT_GE(before[i] - left, 0);
                    EXPECT_LE(before[i] - left, 300);
                }
            }
            ASSERT_EQ(state.FinishCount, static_cast<int>(arrivals.size()));
        }
        ASSERT_EQ(arrivals.size(), static_cast<std::size_t>(RunnerCount)) << "reading " << reading;
        std::vector<int> sorted = arrivals;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> everyRunner(RunnerCount);
        std::iota(everyRunner.begin(), everyRunner.end(), 0);
        EXPECT_EQ(sorted, everyRunner);
        for (int place = 0; place < PlaceCount; ++place) {
            EXPECT_EQ(state.window.Label16[place].Caption, std::to_string(arrivals[place] + 1));
        }
        EXPECT_EQ(PhaseOf(state), Phase::Finished);
    }
}

}  // namespace
}  // namespace kyoso
