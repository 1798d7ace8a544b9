// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The cycle of play: start, line-up, start of the race, and reset, each leaving the buttons
// and timers of its phase and nothing else changed.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "phase_printing.h"
#include "race.h"
#include "race_length.h"
#include "scripted_random.h"

namespace kyoso {
namespace {

using testing::DashRaceTicks;
using testing::DashRoll;
using testing::ScriptedRandom;
using testing::UniformFor;

// A state that has played a whole race of dashes: every runner held at the goal, the results
// shown. A race that has not ended by the time every runner must have arrived is left as it is,
// for the test to find.
RaceState FinishedRace() {
    RaceState state;
    OnLoad(state);
    OnReady(state);
    OnGo(state);
    ScriptedRandom random;
    for (int tick = 0; tick < DashRaceTicks && !state.window.Command3.Enabled; ++tick) {
        random.addRollForEachRunner(DashRoll);
        OnRaceTick(state, random);
    }
    return state;
}

TEST(PhaseControl, EachCommandLeadsToTheNextPhase) {
    RaceState state;
    ScriptedRandom random;
    struct Step {
        const char* command;
        std::function<void()> run;
        Phase phase;
    };
    const Step cycle[] = {
        {"load", [&] { OnLoad(state); }, Phase::Wandering},
        {"ready", [&] { OnReady(state); }, Phase::LinedUp},
        {"go", [&] { OnGo(state); }, Phase::Racing},
        {"eighth arrival", [&] { state = FinishedRace(); }, Phase::Finished},
        {"reset", [&] { OnReset(state, random); }, Phase::Wandering},
        {"ready again", [&] { OnReady(state); }, Phase::LinedUp},
    };
    for (const Step& step : cycle) {
        step.run();
        EXPECT_EQ(PhaseOf(state), step.phase) << "after " << step.command;
    }
}

TEST(PhaseControl, LoadStartsWanderingAndLeavesTheRunnersWhereTheyStand) {
    RaceState state;
    OnLoad(state);

    EXPECT_TRUE(state.window.Timer2.running());
    EXPECT_EQ(state.window.Timer2.Interval, 200);
    // The race timer keeps the enabled flag of its creation until the first race, but idles.
    EXPECT_TRUE(state.window.Timer3.Enabled);
    EXPECT_FALSE(state.window.Timer3.running());
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(state.window.Image1[i].Left, DesignPositions[i].Left);
        EXPECT_EQ(state.window.Image1[i].Top, DesignPositions[i].Top);
    }
}

TEST(PhaseControl, ReadyPutsEveryRunnerOnTheStartLineInItsOwnLane) {
    RaceState state;
    OnLoad(state);
    state.WanderDir[3] = WanderDirection::Up;
    OnReady(state);

    // The lanes' tops written out, as the oracle the line-up is checked against.
    constexpr auto lanes = std::to_array<float>({600, 1300, 2000, 2700, 3400, 4100, 4800, 5500});
    static_assert(lanes.size() == RunnerCount, "give each runner its lane's top");
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(state.window.Image1[i].Left, 10000) << "runner " << i + 1;
        EXPECT_EQ(state.window.Image1[i].Top, lanes[i]) << "runner " << i + 1;
    }
    EXPECT_FALSE(state.window.Timer2.Enabled);
    EXPECT_EQ(state.WanderDir[3], WanderDirection::Up);
}

// The runners are scattered from one corner of the scatter to the other: the first at the top
// left, the last at the bottom right, the rest spread between.
TEST(PhaseControl, ResetScattersEachRunnerByItsOwnReseedAndTwoDraws) {
    RaceState state = FinishedRace();
    ScriptedRandom random;
    const auto spread = [](int i, int first, int last) {
        return first + (last - first) * i / (RunnerCount - 1);
    };
    std::string trace;
    for (int i = 0; i < RunnerCount; ++i) {
        random.addUniform(UniformFor(spread(i, 500, 9499), 9000, 500));
        random.addUniform(UniformFor(spread(i, 600, 5599), 5000, 600));
        trace += "Suu";
    }
    OnReset(state, random);

    EXPECT_EQ(random.trace(), trace) << "reseed, then x, then y, per runner";
    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(state.window.Image1[i].Left, spread(i, 500, 9499)) << "runner " << i + 1;
        EXPECT_EQ(state.window.Image1[i].Top, spread(i, 600, 5599)) << "runner " << i + 1;
    }
}

TEST(PhaseControl, ResetClearsTheRaceButKeepsEachRunnersHeading) {
    RaceState state = FinishedRace();
    constexpr WanderDirection turns[] = {WanderDirection::Up, WanderDirection::Left,
                                         WanderDirection::Down, WanderDirection::Right};
    for (int i = 0; i < RunnerCount; ++i) {
        state.WanderDir[i] = turns[i % 4];
    }
    const auto headings = state.WanderDir;
    ASSERT_NE(state.window.Label16[0].Caption, "");
    ClockSeededRandom random;
    OnReset(state, random);

    for (const ResultLabel& result : state.window.Label16) {
        EXPECT_EQ(result.Caption, "");
    }
    EXPECT_EQ(state.FinishCount, 0);
    EXPECT_EQ(state.WanderDir, headings);
    EXPECT_FALSE(state.window.Timer3.Enabled);
    for (const Picture& runner : state.window.Image1) {
        EXPECT_GE(runner.Left, 500);
        EXPECT_LE(runner.Left, 9499);
        EXPECT_GE(runner.Top, 600);
        EXPECT_LE(runner.Top, 5599);
    }
}

}  // namespace
}  // namespace kyoso
