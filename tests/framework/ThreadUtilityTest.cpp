#include "framework/ThreadUtility.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::ThreadUtility;

namespace {

// Runs `fn` on a fresh thread and waits for it: the way work arrives from off the main thread.
template <class F>
void FromWorker(F&& fn) {
    std::thread worker(std::forward<F>(fn));
    worker.join();
}

class ThreadUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            std::lock_guard lock(_logLock);
            _log.push_back({level, std::string(line)});
        });
        ThreadUtility::Initialize();
    }

    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Application::ResetForTesting();
    }

    void RunFrame() { Engine::Application::Instance().RunFrame(); }

    bool Logged(Engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(_logLock);
        return std::any_of(_log.begin(), _log.end(), [&](const auto& entry) {
            return entry.first == level && entry.second.find(text) != std::string::npos;
        });
    }

    size_t CountLogged(std::string_view line) {
        std::lock_guard lock(_logLock);
        return std::count_if(_log.begin(), _log.end(),
                             [&](const auto& entry) { return entry.second == line; });
    }

    // Appends are made from the main thread and, in some tests, worker threads.
    void Note(std::string what) {
        std::lock_guard lock(_ranLock);
        _ran.push_back(std::move(what));
    }
    std::vector<std::string> Ran() {
        std::lock_guard lock(_ranLock);
        return _ran;
    }

private:
    std::mutex _logLock;
    std::vector<std::pair<Engine::LogLevel, std::string>> _log;
    std::mutex _ranLock;
    std::vector<std::string> _ran;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(ThreadUtilityTest, InitializeMakesOneDispatcherThatSurvivesSceneChanges) {
    ThreadUtility* dispatcher = ThreadUtility::Current();
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->GetSceneObject()->Name(), "ThreadUtility");
    EXPECT_EQ(CountLogged("ThreadUtility Initialize"), 1u);
    EXPECT_EQ(CountLogged("ThreadUtility Initialize End"), 1u);

    ThreadUtility::Initialize();
    EXPECT_EQ(ThreadUtility::Current(), dispatcher);
    EXPECT_EQ(CountLogged("ThreadUtility Initialize"), 1u);

    Engine::SceneManager::ChangeScene("Next", [](Engine::Scene&) {});
    RunFrame();
    ASSERT_EQ(ThreadUtility::Current(), dispatcher);
    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("after scene change"); }); });
    RunFrame();
    EXPECT_EQ(Ran(), Names{"after scene change"});
}

TEST_F(ThreadUtilityTest, ZeroDelayOnTheMainThreadRunsInsideTheCall) {
    ASSERT_TRUE(ThreadUtility::IsMainThread());
    ThreadUtility::QueueOnMainThread([&] { Note("inline"); }, 0);
    EXPECT_EQ(Ran(), Names{"inline"});
}

TEST_F(ThreadUtilityTest, WorkFromAWorkerRunsOnTheMainThreadAtTheNextFrame) {
    bool workerSawMain = true;
    std::thread::id ranOn;
    FromWorker([&] {
        workerSawMain = ThreadUtility::IsMainThread();
        ThreadUtility::QueueOnMainThread([&] { ranOn = std::this_thread::get_id(); });
    });
    EXPECT_FALSE(workerSawMain);
    EXPECT_EQ(ranOn, std::thread::id());
    RunFrame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(ThreadUtilityTest, DelayedWorkRunsInTheFirstFrameWhoseClockReachesItsDueTime) {
    RunFrame();
    const float due = static_cast<float>(Engine::Time::GameTime()) + 0.5f;
    double ranAt = -1;
    double previousClock = Engine::Time::GameTime();
    double clockBeforeRun = 0;
    ThreadUtility::QueueOnMainThread([&] { ranAt = Engine::Time::GameTime(); }, 0.5f);
    for (int frame = 0; frame < 120 && ranAt < 0; ++frame) {
        clockBeforeRun = previousClock;
        RunFrame();
        previousClock = Engine::Time::GameTime();
    }
    ASSERT_GE(ranAt, 0) << "never ran";
    EXPECT_GE(static_cast<float>(ranAt), due);
    EXPECT_LT(static_cast<float>(clockBeforeRun), due) << "ran a frame late";
}

TEST_F(ThreadUtilityTest, NegativeDelayRunsAtTheNextPumpAfterTheNextFrameWork) {
    ThreadUtility::QueueOnMainThread([&] { Note("negative"); }, -1.0f);
    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("next frame"); }); });
    RunFrame();
    EXPECT_EQ(Ran(), (Names{"next frame", "negative"}));
}

TEST_F(ThreadUtilityTest, DueDelayedItemsRunInQueuedOrderNotDueOrder) {
    std::vector<std::pair<std::string, double>> runs;
    ThreadUtility::QueueOnMainThread([&] { runs.emplace_back("2s", Engine::Time::GameTime()); }, 2.0f);
    for (int frame = 0; frame < 60; ++frame) {
        RunFrame();
    }
    // Queued second, due a hair earlier than the first, yet in the same frame.
    ThreadUtility::QueueOnMainThread([&] { runs.emplace_back("0.99s", Engine::Time::GameTime()); }, 0.99f);
    for (int frame = 0; frame < 120 && runs.size() < 2; ++frame) {
        RunFrame();
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, "2s");
    EXPECT_EQ(runs[1].first, "0.99s");
    EXPECT_EQ(runs[0].second, runs[1].second) << "the two items were meant to come due in one frame";
}

TEST_F(ThreadUtilityTest, WorkQueuedWhileThePumpRunsWaitsForTheFollowingFrame) {
    FromWorker([&] {
        ThreadUtility::QueueOnMainThread([&] {
            Note("first");
            FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("queued by first"); }); });
        });
    });
    RunFrame();
    EXPECT_EQ(Ran(), Names{"first"});
    RunFrame();
    EXPECT_EQ(Ran(), (Names{"first", "queued by first"}));
}

TEST_F(ThreadUtilityTest, FailingActionDropsTheRestOfItsBatchAndPostponesTheDelayedPass) {
    FromWorker([&] {
        ThreadUtility::QueueOnMainThread([&] { Note("before"); });
        ThreadUtility::QueueOnMainThread([] { throw std::runtime_error("boom"); });
        ThreadUtility::QueueOnMainThread([&] { Note("dropped"); });
    });
    ThreadUtility::QueueOnMainThread([&] { Note("delayed"); }, -1.0f);

    RunFrame();
    EXPECT_EQ(Ran(), Names{"before"});
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "boom"));

    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("queued after"); }); });
    RunFrame();
    EXPECT_EQ(Ran(), (Names{"before", "queued after", "delayed"}));
    RunFrame();
    EXPECT_EQ(Ran(), (Names{"before", "queued after", "delayed"}));
}

TEST_F(ThreadUtilityTest, DisabledDispatcherDropsItsWorkUntilInitializedAgain) {
    ThreadUtility* first = ThreadUtility::Current();
    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("pending when disabled"); }); });
    ThreadUtility::QueueOnMainThread([&] { Note("delayed when disabled"); }, -1.0f);

    first->SetEnabled(false);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "ThreadUtility disabled"));
    EXPECT_EQ(ThreadUtility::Current(), nullptr);
    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("lost"); }); });
    ThreadUtility::QueueOnMainThread([&] { Note("lost delayed"); }, 0.1f);
    first->SetEnabled(true); // enabling again does not bring it back as the live dispatcher
    RunFrame();
    RunFrame();
    EXPECT_TRUE(Ran().empty());

    ThreadUtility::Initialize();
    ASSERT_NE(ThreadUtility::Current(), nullptr);
    EXPECT_NE(ThreadUtility::Current(), first);
    FromWorker([&] { ThreadUtility::QueueOnMainThread([&] { Note("new dispatcher"); }); });
    RunFrame();
    EXPECT_EQ(Ran(), Names{"new dispatcher"});
}

TEST_F(ThreadUtilityTest, RunAsyncBlocksTheCallerWhileEightPiecesRun) {
    std::counting_semaphore<16> release(0);
    for (int i = 0; i < ThreadUtility::maxThreads; ++i) {
        ThreadUtility::RunAsync([&] { release.acquire(); });
    }
    EXPECT_EQ(ThreadUtility::NumThreads(), 8);

    std::atomic<bool> ninthQueued{false};
    std::atomic<bool> ninthRan{false};
    std::thread caller([&] {
        ThreadUtility::RunAsync([&] { ninthRan = true; });
        ninthQueued = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(ninthQueued.load()) << "the ninth piece did not wait for a free slot";

    release.release(1);
    caller.join();
    EXPECT_TRUE(ninthQueued.load());
    release.release(ThreadUtility::maxThreads - 1);
    while (ThreadUtility::NumThreads() != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(ninthRan.load());
}

TEST_F(ThreadUtilityTest, FailingBackgroundPieceIsLoggedAndFreesItsSlot) {
    ThreadUtility::RunAsync([] { throw std::runtime_error("disk gone"); });
    while (ThreadUtility::NumThreads() != 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "runAction error: disk gone"));
}
