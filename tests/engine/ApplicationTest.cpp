/*
 * Steps the application singleton through frames and checks what they do to the clock, the frame
 * hooks, the main thread queue and the notifications. The fixture resets the singleton around each
 * test. Three tests step it by hand with Frames(), while two hand control to Run(), whose callback
 * decides whether another frame follows. Hooks, components and posted work write to the fixture's
 * shared log, so its order shows the order within a frame.
 */
#include "EngineTestSupport.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

#include <atomic>
#include <thread>

namespace EngineTest::ApplicationTests {

using Engine::Application;
using Engine::FramePhase;
using Engine::Time;

class ApplicationTest : public EngineFixture {};

TEST_F(ApplicationTest, VirtualClockAdvancesExactlyOneSixtiethPerFrame) {
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::GameTime(), 0.0);
    Frames(1);
    EXPECT_EQ(Time::FrameCount(), 1u);
    EXPECT_DOUBLE_EQ(Time::DeltaTime(), 1.0 / 60);
    Frames(59);
    // 1 + 59 frames must give exactly 1.0. The comparison has no tolerance, so a clock that added
    // up rounded sixtieths could fail here.
    EXPECT_EQ(Time::GameTime(), 1.0);
    Frames(60 * 60 * 10 - 60);
    EXPECT_EQ(Time::GameTime(), 600.0) << "ten minutes of game time without drift";
}

TEST_F(ApplicationTest, FramePhasesRunInOrder) {
    Application& app = Application::Instance();
    // Registration order differs from phase order, so the expected log can't come from calling
    // hooks in the order they were added.
    app.AddFrameHook(FramePhase::Render, [&] { log.Add("Render"); });
    app.AddFrameHook(FramePhase::LateUpdate, [&] { log.Add("LateUpdate"); });
    app.AddFrameHook(FramePhase::EarlyUpdate, [&] { log.Add("EarlyUpdate"); });
    // Input logs frame 0 and the queue logs frame 1, which pins the step of the frame count
    // between the two.
    app.AddFrameHook(FramePhase::Input, [&] { log.Add("Input@" + std::to_string(Time::FrameCount())); });
    Engine::MainThreadQueue::Post([&] { log.Add("Queue@" + std::to_string(Time::FrameCount())); });
    Engine::SceneObject* object = Engine::SceneObject::Create("O");
    Recorder* recorder = object->AddComponent<Recorder>(log, "r");
    recorder->onUpdate = [&](Recorder& self) {
        // The log is a parameter because the lambda object dies after this statement. A capture
        // would dangle when the coroutine resumes, whereas the reference parameter is kept in the
        // coroutine frame.
        self.StartCoroutine([](EventLog& l) -> Engine::Routine {
            l.Add("routine step 1");
            co_await Engine::NextFrame{};
            l.Add("routine step 2");
        }(log));
        // Destruction is deferred: LateUpdate and Render still come before OnDisable and OnDestroy
        // in the same frame.
        Engine::SceneObject::Destroy(self.GetSceneObject());
    };
    log.Take();
    Frames(1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"Input@0", "Queue@1", "EarlyUpdate", "r:Start",
                                                    "r:Update", "routine step 1", "LateUpdate", "Render",
                                                    "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(ApplicationTest, MainThreadQueueRunsWorkFromOtherThreadsOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::atomic<bool> ranOnMain = false;
    // Starts as the opposite of the expected value, so a worker that never stored its answer fails
    // the test.
    std::atomic<bool> workerSawMain = true;
    std::thread worker([&] {
        workerSawMain = Engine::MainThreadQueue::IsMainThread();
        Engine::MainThreadQueue::Post([&] {
            ranOnMain = std::this_thread::get_id() == mainId;
            // Posted while draining: waits for the next frame.
            Engine::MainThreadQueue::Post([&] { log.Add("second"); });
        });
    });
    worker.join();
    EXPECT_FALSE(workerSawMain);
    EXPECT_TRUE(Engine::MainThreadQueue::IsMainThread());
    Frames(1);
    EXPECT_TRUE(ranOnMain);
    EXPECT_TRUE(log.lines.empty());
    Frames(1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"second"}));
}

TEST_F(ApplicationTest, NotificationsReachSubscribersUntilTheyUnsubscribe) {
    Application& app = Application::Instance();
    int lowMemory = 0;
    std::vector<bool> pauses;
    auto token = app.OnLowMemory.Subscribe([&] { ++lowMemory; });
    app.OnPause.Subscribe([&](bool paused) { pauses.push_back(paused); });
    app.RaiseLowMemory();
    app.OnLowMemory.Unsubscribe(token);
    app.RaiseLowMemory();
    app.RaisePause(true);
    app.RaisePause(false);
    EXPECT_EQ(lowMemory, 1);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    int unloads = 0;
    app.AddAssetUnloader([&] { ++unloads; });
    app.UnloadUnusedAssets();
    EXPECT_EQ(unloads, 1);
}

TEST_F(ApplicationTest, RunStopsOnQuitAndRaisesOnQuitOnce) {
    Application& app = Application::Instance();
    int quits = 0;
    app.OnQuit.Subscribe([&] { ++quits; });
    app.AddFrameHook(FramePhase::LateUpdate, [&] {
        // Quitting inside frame 5 lets no sixth frame start, although the callback would go on
        // forever.
        if (Time::FrameCount() == 5) {
            app.Quit();
        }
    });
    app.Run([] { return true; });
    EXPECT_EQ(Time::FrameCount(), 5u);
    EXPECT_TRUE(app.IsQuitting());
    EXPECT_EQ(quits, 1);
}

TEST_F(ApplicationTest, RealClockFollowsTheSteadyClock) {
    Application::ResetForTesting({.virtualClock = false, .targetFps = 200});
    Application& app = Application::Instance();
    const auto started = std::chrono::steady_clock::now();
    int frames = 0;
    // The callback returns true for 1 to 4 and false at 5, so exactly four frames run.
    app.Run([&] { return ++frames <= 4; });
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(Time::FrameCount(), 4u);
    EXPECT_GT(Time::GameTime(), 0.0);
    EXPECT_LE(Time::GameTime(), elapsed);
}

} // namespace EngineTest::ApplicationTests
