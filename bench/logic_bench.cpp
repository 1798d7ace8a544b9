// logic_bench.cpp: the cost of one wander tick and one race tick on the real generator.
#include <benchmark/benchmark.h>

#include "race.h"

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
    for (auto _ : bench) {
        OnRaceTick(state, random);
        benchmark::DoNotOptimize(state);
        if (!state.window.Timer3.running()) {
            // Line up for the next race; a race lasts a couple of hundred ticks.
            bench.PauseTiming();
            OnReady(state);
            OnGo(state);
            state.FinishCount = 0;
            bench.ResumeTiming();
        }
    }
}
BENCHMARK(BM_OnRaceTick);

}  // namespace

BENCHMARK_MAIN();
