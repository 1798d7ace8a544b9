// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// targets.h: what the game may cost at most, beside the bare Qt programs of the same run, and
// how each figure is measured.
#pragma once

#include <array>

#include "figures.h"

namespace kyoso::bench {

struct Target {
    enum class Unit { Ratio, Percent, Pixels };

    const char* name;
    // Met when the figure is at most this.
    double limit;
    Unit unit;
    const char* measuredAs;
    // The figure, or NaN where the run measured nothing for it.
    double (*figure)(const Figures&);
};

extern const std::array<Target, 8> Targets;

}  // namespace kyoso::bench
