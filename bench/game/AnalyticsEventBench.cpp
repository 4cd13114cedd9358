// One analytics event through the desktop back end: the parameters as text, one JSON line
// appended and flushed to the event log (rotating at its default size), with heap allocations
// per event next to the time.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/analytics/EventParameters.h"
#include "store/analytics/JsFirebaseManager.h"

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

using KestroCat::Analytics::EventParameters;
using KestroCat::Analytics::JsFirebaseManager;

void BM_FunnelEventToTheEventLog(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kc-analytics-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Engine::DataDirectory::SetOverride(folder);
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    KestroCat::Analytics::AnalyticsSettings settings;
    settings.rewardPlacementId = "0123456789abcdef0123456789abcdef";
    KestroCat::Analytics::AnalyticsSettings::Install(settings);
    JsFirebaseManager::Init();
    const EventParameters parameters{
        {"ad_ready", 1}, {"scene", "scene_game"}, {"pl_id", settings.rewardPlacementId}, {"format", 3}};
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        JsFirebaseManager::LogEvent("reward_btn_show", parameters, false);
    }
    const uint64_t allocations = Bench::AllocationCounter::Count() - before;
    state.counters["allocs/event"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    Engine::Log::ResetSink();
    Engine::DataDirectory::SetOverride({});
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BM_FunnelEventToTheEventLog);
