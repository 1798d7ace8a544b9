// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// race_length.h: how many ticks a race may take, for everything that runs one to its end: a
// race that runs past its length fails there rather than hanging the run.
#pragma once

#include "race_state.h"

namespace kyoso::testing {

// A roll of 9999 dashes a runner the longest stride, 300 twips. When every runner dashes every
// tick they all arrive together, in the 32nd tick.
inline constexpr int DashRoll = 9999;
inline constexpr int DashRaceTicks = (StartLineX - GoalLineX + 299) / 300;

// The most ticks any race is given. On the real generator a race takes about 190 ticks, and the
// longest of a million took 305; a race of scripted rolls is shorter or has a known length. A
// race past this is one that a runner will never finish.
inline constexpr int RaceTickLimit = 1000;

}  // namespace kyoso::testing
