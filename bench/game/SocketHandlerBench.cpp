// Handling one incoming game message: decode, store update and bus events, with heap
// allocations per message next to the time.
#include "bench/support/AllocationCounter.h"
#include "engine/core/Log.h"
#include "framework/MulticastProxy.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/features/tasks/MainlineTaskMgr.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

namespace {

// Each slot from 1 to 12 appears once, out of order. Slot 9 gives "5_27_9" followed by the fixed
// tail, since the second number is the slot times three.
std::string PlayerInfoWithTwelvePieces() {
    const int slots[] = {9, 2, 1, 3, 12, 5, 7, 10, 6, 8, 4, 11};
    nlohmann::json equip = nlohmann::json::array();
    for (const int slot : slots) {
        equip.push_back("5_" + std::to_string(slot * 3) + "_" + std::to_string(slot) +
                        "_12#340#56#21_1:150#2:230#3:90#19:200");
    }
    return nlohmann::json{{"type", "playerInfo"},
                          {"body",
                           {{"player", {{"lv", 24}, {"exp", 5320}, {"coin", 120000}, {"diamond", 540}}},
                            {"task", {{"id", 12}, {"req", 30}, {"finish", 11}}},
                            {"box", {{"lv", 6}, {"count", 25}, {"info", ""}}},
                            {"equip", equip}}}}
        .dump();
}

void Prepare() {
    // The static local runs this setup once per process, although Run calls Prepare each time the
    // library starts a benchmark function.
    static const bool ready = [] {
        Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
        auto& tasks = KestroCat::Manager::MainlineTaskMgr::Instance();
        // Set before Init, so a command the task manager sends from then on goes to this empty
        // function.
        tasks.sendCommand = [](std::string_view) {};
        tasks.Init();
        return true;
    }();
    (void)ready;
}

void Run(benchmark::State& state, const std::string& message) {
    Prepare();
    KestroCat::Socket::SocketMessageHandler handler;
    handler.MessageHandler(message); // first use builds the store's lists
    const uint64_t before = Bench::AllocationCounter::Count();
    for (auto _ : state) {
        handler.MessageHandler(message);
    }
    const uint64_t allocations = Bench::AllocationCounter::Count() - before;
    // kAvgIterations divides the total by the iteration count: 3000 allocations over 1000 messages
    // show as 3.
    state.counters["allocs/msg"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * message.size()));
}

void BM_PlayerInfoTwelvePieces(benchmark::State& state) {
    Run(state, PlayerInfoWithTwelvePieces());
}

void BM_OpenBox(benchmark::State& state) {
    // The same piece text as slot 9 in PlayerInfoWithTwelvePieces, without its last "#19:200"
    // entry.
    Run(state, R"({"type":"openBox","body":{"equipId":"5_27_9_12#340#56#21_1:150#2:230#3:90"}})");
}

} // namespace

BENCHMARK(BM_PlayerInfoTwelvePieces);
BENCHMARK(BM_OpenBox);
