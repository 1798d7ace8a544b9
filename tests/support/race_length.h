// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_length.h: how many ticks a race may take, for everything that runs one to its end: a
// race that runs past its length fails there rather than hanging the run.
#pragma once

#include <algorithm>

#include "race_state.h"
#include "roll_bands.h"

namespace kyoso::testing {

// The band of the longest stride, the race's dash.
inline constexpr RollBand<int> DashBand = *std::max_element(
    Strides.begin(), Strides.end(),
    [](const RollBand<int>& a, const RollBand<int>& b) { return a.outcome < b.outcome; });
// The longest stride: no runner goes further in a tick.
inline constexpr int LongestStride = DashBand.outcome;

// A roll that dashes a runner the longest stride. When every runner dashes every tick they all
// arrive together, in the tick that carries them from the start line to the goal line.
inline constexpr int DashRoll = DashBand.last;
inline constexpr int DashRaceTicks = (StartLineX - GoalLineX + LongestStride - 1) / LongestStride;

// The most ticks any race is given. On the real generator a race takes about 190 ticks, and the
// longest of a million took 305; a race of scripted rolls is shorter or has a known length. A
// race past this is one that a runner will never finish.
inline constexpr int RaceTickLimit = 1000;

}  // namespace kyoso::testing
