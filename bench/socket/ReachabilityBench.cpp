// The per-frame network check of the socket link: the cached answer every frame costs, and
// the interface scan it replaces at most once a second.
#include "engine/platform/NetworkReachability.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ReachabilityPerFrame(benchmark::State& state) {
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::NetworkReachability::Get("game.example"));
    }
}

// What every call cost before the answer was kept: one interface scan (the clock is moved past
// the interval by forgetting the answer each time).
void BM_ReachabilityInterfaceScan(benchmark::State& state) {
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
    for (auto _ : state) {
        Engine::NetworkReachability::SetInterfaceProbeForTesting(nullptr); // forgets the last answer
        benchmark::DoNotOptimize(Engine::NetworkReachability::Get("game.example"));
    }
}

} // namespace

BENCHMARK(BM_ReachabilityPerFrame);
BENCHMARK(BM_ReachabilityInterfaceScan);
