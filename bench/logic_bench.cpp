// SPDX-FileCopyrightText: The kyoso developers
// SPDX-License-Identifier: MIT
// logic_bench.cpp: the cost of one wander tick and one race tick on the real generator.
#include <benchmark/benchmark.h>

#include "race.h"
#include "race_length.h"

namespace {

using namespace kyoso;

void BM_OnWanderTick(benchmark::State& bench) {
    RaceState state;
    ClockSeededRandom random;
    OnLoad(state);
    for (auto _ : bench) {
        OnWanderTick(state, random);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_OnWanderTick);

void BM_OnRaceTick(benchmark::State& bench) {
    RaceState state;
    ClockSeededRandom random;
    OnLoad(state);
    OnReady(state);
    OnGo(state);
    int raceTicks = 0;
    for (auto _ : bench) {
        OnRaceTick(state, random);
        benchmark::DoNotOptimize(state);
        ++raceTicks;
        if (!state.window.Timer3.running()) {
            // Line up for the next race; a race lasts a couple of hundred ticks.
            bench.PauseTiming();
            OnReady(state);
            OnGo(state);
            state.FinishCount = 0;
            raceTicks = 0;
            bench.ResumeTiming();
        } else if (raceTicks > testing::RaceTickLimit) {
            // Ticks of a race that never ends would measure runners held at the goal.
            bench.SkipWithError("a race did not end in its time");
            break;
        }
    }
}
BENCHMARK(BM_OnRaceTick);

}  // namespace

BENCHMARK_MAIN();
