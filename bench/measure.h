// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// measure.h: runs the probes and gathers what they report.
#pragma once

#include "figures.h"

namespace kyoso::bench {

// Starts the game and the bare window by turns; plays the game beside a bare timer, and the bare
// window moving its pictures, round after round with one core kept busy; then plays the game once
// more noting what each tick repaints. On the display the driver runs on.
Figures Measure(const Settings& settings);

}  // namespace kyoso::bench
