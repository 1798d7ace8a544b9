// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// The draws behind every random decision: their ranges, and the clock-reseeded generator's
// promise that runners reseeded within one clock reading still draw independently.
#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "race_state.h"
#include "scripted_random.h"

namespace kyoso {
namespace {

using testing::ScriptedRandom;

constexpr float LargestBelowOne = 1.0f - 0x1p-24f;

TEST(Draws, SpanTheirRangesFromTheSmallestToTheLargestUniform) {
    struct Case {
        const char* name;
        std::int16_t (*draw)(RandomSource&);
        int atZero;
        int atLargest;
    };
    for (const Case& c :
         {Case{"roll", DrawRoll, 0, 9999}, Case{"scatter x", DrawScatterX, 500, 9499},
          Case{"scatter y", DrawScatterY, 600, 5599}}) {
        ScriptedRandom random;
        random.addUniform(0.0f);
        random.addUniform(LargestBelowOne);
        EXPECT_EQ(c.draw(random), c.atZero) << c.name;
        EXPECT_EQ(c.draw(random), c.atLargest) << c.name;
    }
}

TEST(Draws, ScriptedUniformsGiveExactlyTheDrawsAsked) {
    for (int roll = 0; roll < 10000; ++roll) {
        ScriptedRandom random = ScriptedRandom::Rolls({roll});
        ASSERT_EQ(DrawRoll(random), roll);
    }
}

TEST(ClockSeededRandom, TimeOfDayIsWithinOneDay) {
    const double now = TimeOfDay();
    EXPECT_GE(now, 0.0);
    EXPECT_LT(now, 86400.0);
}

TEST(ClockSeededRandom, UniformsStayInTheHalfOpenUnitInterval) {
    ClockSeededRandom random([] { return 43200.25; });
    for (int n = 0; n < 200000; ++n) {
        if (n % 8 == 0) {
            random.ReseedFromClock();
        }
        const float u = random.NextUniform();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
}

// A tick reseeds once per runner, and all its reseeds fall within one clock reading. A
// reseed that only looked at the clock would hand every runner the same roll and the field
// would move in lockstep; the rolls must instead look like successive draws of one sequence.
TEST(ClockSeededRandom, RunnersReseededWithinOneClockReadingDrawIndependentUniformRolls) {
    constexpr int Ticks = 20000;
    constexpr int Bins = 20;
    for (double reading : {0.0, 37.5, 45296.789}) {
        ClockSeededRandom random([reading] { return reading; });
        std::array<int, Bins> counts{};
        int sameAsPrevious = 0;
        double sumProducts = 0, sum = 0, sumSquares = 0;
        for (int tick = 0; tick < Ticks; ++tick) {
            int previous = -1;
            for (int runner = 0; runner < RunnerCount; ++runner) {
                random.ReseedFromClock();
                const int roll = DrawRoll(random);
                ++counts[static_cast<std::size_t>(roll * Bins / 10000)];
                if (previous >= 0) {
                    sameAsPrevious += roll == previous;
                    sumProducts += static_cast<double>(roll) * previous;
                }
                sum += roll;
                sumSquares += static_cast<double>(roll) * roll;
                previous = roll;
            }
        }
        const double draws = Ticks * double{RunnerCount};
        const double expected = draws / Bins;
        double chiSquare = 0;
        for (int count : counts) {
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        // 19 degrees of freedom: 43.8 is the 0.1% critical value.
        EXPECT_LT(chiSquare, 43.8) << "reading " << reading;

        // Neighbouring runners: equal rolls come 1 in 10,000 by chance, here about 14 times.
        EXPECT_LT(sameAsPrevious, 40) << "reading " << reading;
        const double pairs = Ticks * (RunnerCount - 1.0);
        const double mean = sum / draws;
        const double variance = sumSquares / draws - mean * mean;
        const double correlation = (sumProducts / pairs - mean * mean) / variance;
        EXPECT_LT(std::abs(correlation), 0.02) << "reading " << reading;
    }
}

TEST(ClockSeededRandom, DifferentClockReadingsLeadToDifferentSequences) {
    ClockSeededRandom morning([] { return 30000.0; });
    ClockSeededRandom evening([] { return 70000.0; });
    morning.ReseedFromClock();
    evening.ReseedFromClock();
    EXPECT_NE(morning.NextUniform(), evening.NextUniform());
}

}  // namespace
}  // namespace kyoso
