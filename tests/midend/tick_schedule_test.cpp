// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// A timer's ticks keep the game's time on whatever clock a front end reads: due a whole period
// apart, late wake-ups and missed periods coming as one tick on the period, and nothing from a
// timer stopped or started again. The clock is the test's own.
#include "tick_schedule.h"

#include <gtest/gtest.h>

namespace kyoso {
namespace {

constexpr double Period = 100;

TEST(TickSchedule, ATickIsDueOncePerPeriodAndNotBefore) {
    TickSchedule schedule;
    schedule.start(Period, 1000);
    EXPECT_DOUBLE_EQ(schedule.dueMs(), 1000 + Period);
    EXPECT_FALSE(schedule.takeDue(1099.9)) << "a wake-up before the period is up is no tick";
    EXPECT_TRUE(schedule.takeDue(1100));
    EXPECT_FALSE(schedule.takeDue(1100)) << "one tick for one period";
    EXPECT_DOUBLE_EQ(schedule.dueMs(), 1100 + Period);
}

// A late tick moves no later one; periods missed while the front end was busy come as one tick,
// and the next falls on the period as if none had been missed.
TEST(TickSchedule, MissedPeriodsComeAsOneTickOnThePeriod) {
    TickSchedule schedule;
    schedule.start(Period, 0);
    EXPECT_TRUE(schedule.takeDue(130));
    EXPECT_DOUBLE_EQ(schedule.dueMs(), 200) << "not 230";
    EXPECT_TRUE(schedule.takeDue(750));
    EXPECT_FALSE(schedule.takeDue(750)) << "five periods held up give one tick, not five";
    EXPECT_DOUBLE_EQ(schedule.dueMs(), 800);
}

TEST(TickSchedule, AStoppedOrRestartedTimerDeliversNothingAlreadyDue) {
    TickSchedule schedule;
    schedule.start(Period, 0);
    schedule.stop();
    EXPECT_FALSE(schedule.running());
    EXPECT_FALSE(schedule.takeDue(500)) << "stopped with a tick due";

    schedule.start(Period, 0);
    schedule.start(2 * Period, 150);
    EXPECT_FALSE(schedule.takeDue(300)) << "started again at 150: nothing until 350";
    EXPECT_TRUE(schedule.takeDue(350));
}

}  // namespace
}  // namespace kyoso
