#include "bench/support/AllocationCounter.h"
#include "engine/app/Application.h"
#include "framework/ThreadUtility.h"

#include <atomic>
#include <semaphore>
#include <thread>

#include <benchmark/benchmark.h>

using KorvFramework::ThreadUtility;

namespace {

constexpr int ActionsPerPump = 10;

void ReportAllocations(benchmark::State& state, uint64_t before) {
    const uint64_t allocations = Bench::AllocationCounter::Count() - before;
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Ten next-frame actions queued by a worker thread (the way socket and timer threads hand work
// over), then one pump on the main thread. Queuing is outside the timed region but inside the
// allocation count: a small callable must travel without a heap allocation.
void ThreadUtilityPumpTenQueuedActions(benchmark::State& state) {
    Engine::Application::ResetForTesting();
    ThreadUtility::Initialize();
    ThreadUtility* dispatcher = ThreadUtility::Current();

    std::atomic<uint64_t> ran{0};
    std::binary_semaphore produce(0);
    std::binary_semaphore produced(0);
    std::atomic<bool> stop{false};
    std::thread producer([&] {
        while (true) {
            produce.acquire();
            if (stop) {
                return;
            }
            for (int i = 0; i < ActionsPerPump; ++i) {
                ThreadUtility::QueueOnMainThread([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
            }
            produced.release();
        }
    });
    // The pump swaps its two lists every frame; warm both to their steady capacity before counting.
    for (int warm = 0; warm < 2; ++warm) {
        produce.release();
        produced.acquire();
        dispatcher->Update();
    }

    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        state.PauseTiming();
        produce.release();
        produced.acquire();
        state.ResumeTiming();
        dispatcher->Update();
    }
    ReportAllocations(state, before);
    stop = true;
    produce.release();
    producer.join();
    benchmark::DoNotOptimize(ran.load());
    Engine::Application::ResetForTesting();
}

// Ten delayed actions already due, queued on the main thread, then one pump.
void ThreadUtilityPumpTenDueDelayedActions(benchmark::State& state) {
    Engine::Application::ResetForTesting();
    ThreadUtility::Initialize();
    ThreadUtility* dispatcher = ThreadUtility::Current();
    uint64_t ran = 0;
    auto queue = [&] {
        for (int i = 0; i < ActionsPerPump; ++i) {
            ThreadUtility::QueueOnMainThread([&ran] { ++ran; }, -1.0f);
        }
    };
    queue();
    dispatcher->Update();

    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        queue();
        dispatcher->Update();
    }
    ReportAllocations(state, before);
    benchmark::DoNotOptimize(ran);
    Engine::Application::ResetForTesting();
}

} // namespace

BENCHMARK(ThreadUtilityPumpTenQueuedActions);
BENCHMARK(ThreadUtilityPumpTenDueDelayedActions);
