// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// statistics.cpp: medians, shares of a core, tick cadence and repaint sums.
#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kyoso::bench {

// The values are taken by copy, so sorting leaves the caller's order alone. An empty list gives 0.
// An even count averages the middle two: {1, 3, 2, 4} sorts to 1 2 3 4 and gives 2.5.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double CpuPercent(const Values& cpu) {
    // cpu[0] is processor nanoseconds and cpu[1] wall nanoseconds, so 5e6 of 2e9 gives 0.25%.
    return 100.0 * static_cast<double>(cpu[0]) / static_cast<double>(cpu[1]);
}

void Cadence::add(const std::vector<Values>& runs) {
    // Intervals are taken within each run and never across runs; nanoseconds become milliseconds,
    // and a run of one tick adds nothing.
    for (const Values& run : runs) {
        for (std::size_t i = 1; i < run.size(); ++i) {
            intervals.push_back(static_cast<double>(run[i] - run[i - 1]) / 1e6);
        }
    }
}

double Cadence::mean() const {
    return intervals.empty() ? 0
                             : std::accumulate(intervals.begin(), intervals.end(), 0.0) /
                                   static_cast<double>(intervals.size());
}

double Cadence::p99Deviation(double periodMs) const {
    if (intervals.empty()) {
        return 0;
    }
    std::vector<double> deviations;
    for (const double interval : intervals) {
        deviations.push_back(std::abs(interval - periodMs));
    }
    std::sort(deviations.begin(), deviations.end());
    // Nearest rank: 200 deviations give rank 198, index 197; the max keeps index 0 when the rank
    // comes to 0.
    const auto rank =
        static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(deviations.size())));
    return deviations[std::max<std::size_t>(rank, 1) - 1];
}

double Cadence::longest() const {
    return intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
}

// Counts add up over the lines, mostPainted keeps the largest, and windowPx keeps the last line's
// size; each line needs eight values.
void RepaintSums::add(const Values& line) {
    ticks += line[0];
    painted += line[1];
    mostPainted = std::max<long long>(mostPainted, line[2]);
    needed += line[3];
    excess += line[4];
    ticksWithExcess += line[5];
    wholeWindow += line[6];
    windowPx = line[7];
}

}  // namespace kyoso::bench
