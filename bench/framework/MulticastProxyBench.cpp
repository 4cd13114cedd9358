/*
 * Times one text event sent through a MulticastProxy to five registered listeners and reports heap
 * allocations per send. Registration and building the payload come before the first counter
 * reading, so the figure covers the sends alone.
 */
#include "bench/support/AllocationCounter.h"
#include "framework/MulticastProxy.h"

#include <array>
#include <string>

#include <benchmark/benchmark.h>

namespace {

class Listener {
public:
    void OnText(const std::string& text) { _total += text.size(); }
    size_t Total() const { return _total; }

private:
    size_t _total = 0;
};

void MulticastProxySendToFiveListeners(benchmark::State& state) {
    KorvFramework::MulticastProxy bus;
    std::array<Listener, 5> listeners;
    for (Listener& listener : listeners) {
        bus.Register("BASEUSERINFOCHANGE", &listener, &Listener::OnText);
    }
    const std::string payload = "level up";
    const uint64_t allocationsBefore = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        bus.Send("BASEUSERINFOCHANGE", payload);
    }
    const uint64_t allocations = Bench::AllocationCounter::Count() - allocationsBefore;
    // Reading a listener's total gives the callbacks a result the optimizer has to keep.
    benchmark::DoNotOptimize(listeners[0].Total());
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

} // namespace

BENCHMARK(MulticastProxySendToFiveListeners);
