/*
 * Exercises the platform services that the engine wraps: worker threads, timers, the device id,
 * the data directory, clipboard, clock, network reachability, cancellation and logging. Several of
 * these are process-wide, so tests that install an override, a fake clock, a probe or a log sink
 * take it away again before they end; otherwise later tests would see it, or call into locals that
 * are gone. Results from other threads come back through promises and atomics.
 */
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/DeviceIdentifier.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/ThreadPool.h"
#include "engine/platform/TimerService.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace std::chrono_literals;

TEST(PlatformThreadPoolTest, RunsJobsOnWorkersAndSurvivesBlockingJobs) {
    Engine::ThreadPool& pool = Engine::ThreadPool::Shared();
    EXPECT_GE(pool.WorkerCount(), 16u);
    // Nine jobs that block until all nine run at once: only possible with enough workers.
    // What the jobs touch is shared with them: the last one is still unlocking when the
    // test has seen it finish, and must not reach into a stack frame that is gone.
    struct Rendezvous {
        std::mutex mutex;
        std::condition_variable allThere;
        int arrived = 0;
        int finished = 0;
        std::promise<void> done;
    };
    auto rendezvous = std::make_shared<Rendezvous>();
    for (int i = 0; i < 9; ++i) {
        pool.Submit([rendezvous] {
            std::unique_lock lock(rendezvous->mutex);
            ++rendezvous->arrived;
            rendezvous->allThere.notify_all();
            // Waiting releases the mutex so the next job can enter. The ninth arrival finds its
            // own condition true and does not sleep, and its notification wakes the other eight.
            // arrived stays at 9 afterwards, so each of them passes whatever the order of waking.
            rendezvous->allThere.wait(lock, [&] { return rendezvous->arrived == 9; });
            // The mutex is held again here, so exactly one job counts to 9; a second set_value on
            // the promise would throw.
            if (++rendezvous->finished == 9) {
                rendezvous->done.set_value();
            }
        });
    }
    // With fewer than nine free workers the jobs would block for good, so the wait is bounded and
    // the test fails here instead of waiting forever.
    EXPECT_EQ(rendezvous->done.get_future().wait_for(10s), std::future_status::ready);
    pool.Submit([] { throw std::runtime_error("job failure is logged, worker lives on"); });
    auto where = std::make_shared<std::promise<std::thread::id>>();
    auto whereFuture = where->get_future();
    pool.Submit([where] { where->set_value(std::this_thread::get_id()); });
    EXPECT_NE(whereFuture.get(), std::this_thread::get_id());
}

TEST(PlatformTimerServiceTest, OneShotPeriodicAndCancel) {
    Engine::TimerService timers;
    std::promise<void> fired;
    timers.Schedule(5ms, [&] { fired.set_value(); });
    std::atomic<int> ticks = 0;
    std::promise<void> threeTicks;
    Engine::TimerId periodic = timers.SchedulePeriodic(2ms, [&] {
        // Compares with == because further ticks may come before the timer is cancelled, and a
        // second set_value would throw.
        if (++ticks == 3) {
            threeTicks.set_value();
        }
    });
    std::atomic<bool> cancelledRan = false;
    Engine::TimerId cancelled = timers.Schedule(50ms, [&] { cancelledRan = true; });
    EXPECT_TRUE(timers.Cancel(cancelled));
    EXPECT_FALSE(timers.Cancel(cancelled));
    EXPECT_EQ(fired.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_EQ(threeTicks.get_future().wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(timers.Cancel(periodic));
    // Read after Cancel has returned: a tick still in progress at that moment would make the count
    // differ after the sleep.
    const int afterCancel = ticks;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(ticks, afterCancel) << "no tick after Cancel returned";
    EXPECT_FALSE(cancelledRan);
    EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(PlatformServicesTest, DeviceIdentifierIsStablePerDataDirectory) {
    const auto dir = std::filesystem::temp_directory_path() / ("kc_device_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Engine::DataDirectory::SetOverride(dir);
    const std::string first = Engine::DeviceIdentifier::Get();
    EXPECT_TRUE(Engine::DeviceIdentifier::IsValid(first)) << first;
    // In the 8-4-4-4-12 text form of a UUID the third group starts at index 8 + 1 + 4 + 1 = 14,
    // and its first digit is the version.
    EXPECT_EQ(first[14], '4') << "version 4";
    EXPECT_EQ(Engine::DeviceIdentifier::Get(), first);
    // Damages the stored identifier. Get must notice this even after earlier successful calls, so
    // it cannot simply repeat a value remembered in memory.
    std::ofstream(dir / Engine::DeviceIdentifier::kFileName) << "garbage";
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    const std::string replaced = Engine::DeviceIdentifier::Get();
    Engine::Log::ResetSink();
    EXPECT_TRUE(Engine::DeviceIdentifier::IsValid(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_EQ(Engine::DeviceIdentifier::Get(), replaced);
    Engine::DataDirectory::SetOverride({});
    std::filesystem::remove_all(dir);
}

TEST(PlatformServicesTest, DataDirectoryFollowsTheEnvironment) {
    const auto dir = std::filesystem::temp_directory_path() / ("kc_data_" + std::to_string(::getpid()));
    ::setenv("KESTROCAT_DATA_DIR", dir.c_str(), 1);
    EXPECT_EQ(Engine::DataDirectory::Get(), dir);
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "created on demand";
    ::unsetenv("KESTROCAT_DATA_DIR");
    // Per process: test runs of two builds at once must not remove each other's directories.
    const auto xdg = std::filesystem::temp_directory_path() / ("kc_xdg_probe_" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // XDG_DATA_HOME is shared by many programs, so a subdirectory is added to it, whereas
    // KESTROCAT_DATA_DIR is used exactly as given.
    EXPECT_EQ(Engine::DataDirectory::Get(), xdg / "kestrocat");
    ::unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(xdg);
    std::filesystem::remove_all(dir);
}

TEST(PlatformServicesTest, SmallServices) {
    Engine::Clipboard::SetText("邀请码 ABC");
    EXPECT_EQ(Engine::Clipboard::GetText(), "邀请码 ABC");

    Engine::WallClock::SetSourceForTesting([] { return std::int64_t{1'700'000'000'123}; });
    EXPECT_EQ(Engine::WallClock::NowMilliseconds(), 1'700'000'000'123);
    Engine::WallClock::Reset();
    EXPECT_GT(Engine::WallClock::NowMilliseconds(), 1'700'000'000'000);

    Engine::NetworkReachability::SetOverrideForTesting(Engine::Reachability::NotReachable);
    EXPECT_EQ(Engine::NetworkReachability::Get(), Engine::Reachability::NotReachable);
    Engine::NetworkReachability::SetOverrideForTesting(std::nullopt);
    EXPECT_EQ(Engine::NetworkReachability::Get(), Engine::Reachability::ReachableViaLocalAreaNetwork)
        << "the loopback host is always reachable";

    Engine::CancellationTokenSource source;
    Engine::CancellationToken token = source.Token();
    EXPECT_FALSE(token.IsCancellationRequested());
    // Cancels through a copy of the source on another thread. The token taken earlier must still
    // see it, so copies share one state, and join makes sure the cancel is done before the check.
    std::thread([source]() mutable { source.Cancel(); }).join();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(Engine::CancellationToken::None().CanBeCanceled());

    // 0.5 * 255 = 127.5 is rounded up to 128, not cut to 127.
    EXPECT_EQ(Engine::Color32::FromColor({1, 0, 0.5f, 1}), (Engine::Color32{255, 0, 128, 255}));
    EXPECT_EQ(Engine::Color{}, Engine::Color::White());
}

// Only a loopback host is reachable when no interface but loopback is up.
TEST(PlatformReachabilityTest, RemoteHostsNeedAnInterfaceOtherThanLoopback) {
    struct Case {
        const char* host;
        bool otherInterfaceUp;
        Engine::Reachability expected;
    };
    using Engine::Reachability;
    const Case cases[] = {
        {"127.0.0.1", false, Reachability::ReachableViaLocalAreaNetwork},
        {"127.8.9.10", false, Reachability::ReachableViaLocalAreaNetwork},
        {"localhost", false, Reachability::ReachableViaLocalAreaNetwork},
        {"::1", false, Reachability::ReachableViaLocalAreaNetwork},
        {"::ffff:127.0.0.1", false, Reachability::ReachableViaLocalAreaNetwork},
        {"", false, Reachability::ReachableViaLocalAreaNetwork},
        {"game.example", false, Reachability::NotReachable},
        {"10.0.0.5", false, Reachability::NotReachable},
        {"128.0.0.1", false, Reachability::NotReachable},
        {"2001:db8::1", false, Reachability::NotReachable},
        {"game.example", true, Reachability::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) {
        // Each case installs a fresh probe. The last one expects a changed answer without waiting
        // for time to pass, so installing a probe has to drop the answer remembered from the one
        // before.
        Engine::NetworkReachability::SetInterfaceProbeForTesting([up = c.otherInterfaceUp] { return up; });
        EXPECT_EQ(Engine::NetworkReachability::Get(c.host), c.expected)
            << c.host << " " << c.otherInterfaceUp;
    }
    Engine::NetworkReachability::SetInterfaceProbeForTesting(nullptr);
}

// Asked every frame, the interfaces are still looked at no more than once a second.
TEST(PlatformReachabilityTest, InterfacesAreLookedAtAtMostOnceASecond) {
    std::int64_t now = 1'700'000'000'000;
    Engine::WallClock::SetSourceForTesting([&now] { return now; });
    int probes = 0;
    bool up = true;
    Engine::NetworkReachability::SetInterfaceProbeForTesting([&] {
        ++probes;
        return up;
    });
    // Sixty frames of 16 ms cover 960 ms, and the last query is made at 59 * 16 = 944 ms, still
    // within the first second.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(Engine::NetworkReachability::Get("game.example"),
                  Engine::Reachability::ReachableViaLocalAreaNetwork);
        now += 16;
    }
    EXPECT_EQ(probes, 1);
    up = false; // the interface went down; seen at the next look
    // The clock now stands 960 + 1000 = 1960 ms after the first look, so a second one is due.
    now += 1000;
    EXPECT_EQ(Engine::NetworkReachability::Get("game.example"), Engine::Reachability::NotReachable);
    EXPECT_EQ(probes, 2);
    Engine::NetworkReachability::SetInterfaceProbeForTesting(nullptr);
    Engine::WallClock::Reset();
}

TEST(PlatformLogTest, SinkCapturesLevelsAndDebugSwitch) {
    std::vector<std::pair<Engine::LogLevel, std::string>> lines;
    // The line arrives as a view that may not outlive the call, so it is stored as a string.
    Engine::Log::SetSink(
        [&](Engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    Engine::Log::Debug("d{}", 1);
    Engine::Log::SetDebugEnabled(false);
    Engine::Log::Debug("hidden");
    Engine::Log::SetDebugEnabled(true);
    Engine::Log::Info("[SocketClient] {}", "Socket连接成功!!!");
    Engine::Log::Warning("w");
    Engine::Log::Error("socket消息异常: {}", 42);
    Engine::Log::ResetSink();
    using L = Engine::LogLevel;
    EXPECT_EQ(lines, (std::vector<std::pair<L, std::string>>{{L::Debug, "d1"},
                                                             {L::Info, "[SocketClient] Socket连接成功!!!"},
                                                             {L::Warning, "w"},
                                                             {L::Error, "socket消息异常: 42"}}));
}
