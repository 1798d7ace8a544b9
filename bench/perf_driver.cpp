// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// perf_driver: what the game costs beside the least a Qt program can cost, measured in one run
// on one machine, and the targets met and missed. Usage: perf_driver [STARTUP_RUNS [ROUNDS
// [SECONDS]]], each left out taking its default from Settings (figures.h), on a display whose
// window manager maximizes windows; bench/run-perf provides one.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "measure.h"
#include "report.h"

namespace {

std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string load;
    std::getline(file, load);
    return load;
}

}  // namespace

int main(int argc, char* argv[]) {
    kyoso::bench::Settings settings;
    for (auto [index, setting] :
         {std::pair{1, &settings.startupRuns}, std::pair{2, &settings.rounds},
          std::pair{3, &settings.seconds}}) {
        if (argc > index) {
            *setting = std::atoi(argv[index]);
        }
    }
    const char* display = std::getenv("DISPLAY");
    std::printf("kyoso performance, game beside a bare Qt window, on DISPLAY %s\n",
                display != nullptr ? display : "(none)");
    std::printf("load average at start: %s\n\n", LoadAverage().c_str());

    const kyoso::bench::Figures figures = kyoso::bench::Measure(settings);
    kyoso::bench::PrintFigures(figures);
    std::printf("\n");
    kyoso::bench::PrintTargets(figures);
    std::printf("\nload average at end: %s\n", LoadAverage().c_str());
    return 0;
}
