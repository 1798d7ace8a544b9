// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The record the game starts from: everything the window shows before the first event.
#include <gtest/gtest.h>

#include <array>

#include "race.h"

namespace kyoso {
namespace {

// A const, default-built RaceState is checked, so only its members' initial values decide what it
// holds; no handler such as OnLoad has run yet.
TEST(RaceState, FreshRecordHasEverythingEnabledIdleTimersAndRunnersAtTheirDesignPlaces) {
    const RaceState state;
    const WindowModel& window = state.window;

    EXPECT_TRUE(window.Command1.Enabled);
    EXPECT_TRUE(window.Command2.Enabled);
    EXPECT_TRUE(window.Command3.Enabled);
    // Both timers start enabled with interval 0, so running() must ask for more than Enabled. It
    // only turns true once a handler gives the timer a positive interval.
    for (const IntervalTimer& timer : {window.Timer2, window.Timer3}) {
        EXPECT_TRUE(timer.Enabled);
        EXPECT_EQ(timer.Interval, 0);
        EXPECT_FALSE(timer.running()) << "an enabled timer with no interval must not tick";
    }
    for (const ResultLabel& result : window.Label16) {
        EXPECT_EQ(result.Caption, "");
    }
    EXPECT_EQ(state.FinishCount, 0);
    // Each heading starts as Right, which is why a fresh runner steps right until a wander roll
    // turns it.
    for (WanderDirection heading : state.WanderDir) {
        EXPECT_EQ(heading, WanderDirection::Right);
    }

    for (int i = 0; i < RunnerCount; ++i) {
        EXPECT_EQ(window.Image1[i].Left, DesignPositions[i].Left) << "runner " << i + 1;
        EXPECT_EQ(window.Image1[i].Top, DesignPositions[i].Top) << "runner " << i + 1;
    }
}

TEST(RaceState, TimerTicksOnlyWhileEnabledWithAPositiveInterval) {
    struct Case {
        bool enabled;
        std::int32_t interval;
        bool running;
    };
    // The four cases cover the whole truth table: only enabled with interval 100 runs, and either
    // a zero interval or a disabled flag alone stops it.
    for (const Case& c : {Case{true, 100, true}, Case{true, 0, false}, Case{false, 100, false},
                          Case{false, 0, false}}) {
        // The extra parentheses keep the comma inside the braced temporary from splitting the
        // macro's arguments.
        EXPECT_EQ((IntervalTimer{c.enabled, c.interval}.running()), c.running)
            << "enabled " << c.enabled << ", interval " << c.interval;
    }
}

}  // namespace
}  // namespace kyoso
