// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// report.h: prints what the bench measured, and the targets met and missed.
#pragma once

#include "figures.h"

namespace kyoso::bench {

// The figures in detail, program by program and phase by phase.
void PrintFigures(const Figures& figures);

// The table of targets (targets.h), each with its figure and verdict.
void PrintTargets(const Figures& figures);

}  // namespace kyoso::bench
