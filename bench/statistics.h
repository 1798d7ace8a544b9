// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// statistics.h: the sums the driver makes of what the probes report.
#pragma once

#include <vector>

#include "probe_process.h"

namespace kyoso::bench {

double Median(std::vector<double> values);

// A probe's "<cpu ns> <wall ns>" as a percentage of one core.
double CpuPercent(const Values& cpu);

// The intervals between consecutive ticks, in ms, over every run of ticks.
struct Cadence {
    std::vector<double> intervals;

    // Adds the runs of "<name>_ticks t1 t2 ..." lines, in ns.
    void add(const std::vector<Values>& runs);
    double mean() const;
    // The deviation from the period that 99% of ticks keep within.
    double p99Deviation(double periodMs) const;
    double longest() const;
};

// The "<name>_repaint" lines of the game's probe, summed.
struct RepaintSums {
    long long ticks = 0, painted = 0, mostPainted = 0, needed = 0, excess = 0, ticksWithExcess = 0,
              wholeWindow = 0, windowPx = 0;

    void add(const Values& line);
};

}  // namespace kyoso::bench
