// The SQLite writer's cost per socket command, without sockets: GameService commands for
// 1000 players submitted at once and run by the writer (group commit, durable as the server
// runs it), with and without the writer's cache of players' records. The figure is the
// writer thread's CPU time per command (`writer_us_per_command`), read from its own clock;
// the wall time per command also counts handing the answers over.
#include "framework/util/Settings.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/storage/SqliteStorage.h"

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <random>

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <spdlog/spdlog.h>

namespace {

using namespace KestroCatServer;
using KestroCat::Protocol::ClientCommand;
using KestroCat::Protocol::MessageType;

constexpr int Players = 1000;

struct Setup {
    std::filesystem::path dir;
    ServerSettings settings;

    Setup() {
        dir = std::filesystem::temp_directory_path() /
              ("kc-writer-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        auto table = ServerSettings::LoadLayers(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config",
                                                std::nullopt, false);
        // Plenty of boxes so every openBox opens one.
        table.MergeToml("[rules.player]\nstart_box_count = 100000\n", "bench");
        settings = ServerSettings::FromSettings(table, dir);
        spdlog::set_level(spdlog::level::off);
    }
    ~Setup() { std::filesystem::remove_all(dir); }
};

// The writer thread's CPU time in seconds, read on the writer itself.
double WriterCpuSeconds(Storage& storage) {
    return storage.Transaction([](Tables&) {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    });
}

// Submits one command per player and waits until every one is answered.
void RunRound(GameService& game, MessageType type) {
    std::mutex mutex;
    std::condition_variable finished;
    int left = Players;
    for (int i = 0; i < Players; ++i) {
        const std::string player = "bench-" + std::to_string(i);
        game.Submit({player, ClientCommand::Of(type, player), false},
                    [&](GameService::Answers, std::exception_ptr) {
                        std::lock_guard lock(mutex);
                        if (--left == 0) {
                            finished.notify_one();
                        }
                    });
    }
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return left == 0; });
}

// openBox then sale for every player, per iteration; arg: records the writer keeps.
void BM_WriterPerCommand(benchmark::State& state) {
    Setup setup;
    SqliteStorage storage(setup.dir / "bench.db", false, static_cast<size_t>(state.range(0)));
    GameService game(storage, setup.settings.rules, SystemNowMs, 1);
    RunRound(game, MessageType::HandShake); // creates the players
    const double cpuBefore = WriterCpuSeconds(storage);
    for (auto _ : state) {
        RunRound(game, MessageType::OpenBox);
        RunRound(game, MessageType::SaleEquipment);
    }
    const double cpu = WriterCpuSeconds(storage) - cpuBefore;
    const double commands = 2.0 * Players * static_cast<double>(state.iterations());
    state.counters["commands_per_s"] = benchmark::Counter(commands, benchmark::Counter::kIsRate);
    state.counters["writer_us_per_command"] = cpu / commands * 1e6;
    storage.Stop();
}
BENCHMARK(BM_WriterPerCommand)
    ->Arg(0)
    ->Arg(static_cast<int64_t>(SqliteStorage::DefaultCachedPlayers))
    ->ArgName("cached_players")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

} // namespace
