// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// contrast.h: how well one colour reads on another, by the measure of the web's accessibility
// guidelines, for every front end.
#pragma once

#include "layout.h"

namespace kyoso {

// The least contrast at which text of the game's sizes reads.
inline constexpr double LegibleContrast = 4.5;

// From 1 (the same luminance) to 21 (black on white), whichever colour is the lighter.
double ContrastRatio(Rgb a, Rgb b);

}  // namespace kyoso
