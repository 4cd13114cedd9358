/*
 * Tests how coroutines started on a component are stepped by the scheduler, frame by frame. A host
 * starts a routine, which runs at once up to its first co_await; Frames then advances the engine,
 * and the log shows in which frame each step ran. The later tests end routines by stopping them,
 * disabling the host or destroying it, also from inside the routine itself, and use the reference
 * count of a shared_ptr to see whether a routine's frame was freed.
 */
#include "EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WeakPtr.h"
#include "engine/coroutine/CoroutineScheduler.h"

#include <memory>

namespace EngineTest::RoutineTests {

using Engine::CoroutineScheduler;
using Engine::NextFrame;
using Engine::Routine;
using Engine::SceneObject;
using Engine::Time;
using Engine::WaitForSeconds;
using Engine::WaitUntil;

namespace {

Routine WaitThenRecord(EventLog& log, double seconds) {
    const double started = Time::GameTime();
    co_await WaitForSeconds{seconds};
    log.Add("resumed at frame " + std::to_string(Time::FrameCount()));
    EXPECT_GE(Time::GameTime() + 1e-9, started + seconds);
}

Routine CountFrames(int& counter) {
    while (true) {
        // Counts before the first wait, so n frames after the start the counter stands at n + 1.
        ++counter;
        co_await NextFrame{};
    }
}

Routine Child(EventLog& log) {
    log.Add("child begins");
    co_await NextFrame{};
    log.Add("child ends");
}

Routine FailingChild() {
    co_await NextFrame{};
    throw std::runtime_error("child broke");
}

// Holds a shared_ptr in its frame: the use count shows whether the frame was destroyed.
Routine HoldForever(std::shared_ptr<int> token) {
    while (true) {
        co_await WaitForSeconds{1000};
        ++*token;
    }
}

} // namespace

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        host = SceneObject::Create("Host")->AddComponent<Passive>();
    }
    // Not owned here: the component belongs to its scene object, so the pointer must be fetched
    // again after an engine reset.
    Passive* host = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    host->StartCoroutine(Child(log));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child begins"}));
    Frames(1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child ends"}));
    EXPECT_EQ(CoroutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameThatReachesTheDueTime) {
    struct Case {
        int startFrame;
        double seconds;
        int expectedFrame;
    };
    // At 60 fps frame n starts at n/60 s; a wait from frame s is due at s/60 + seconds.
    const Case cases[] = {{0, 1.0, 60}, {6, 0.5, 36},     {10, 0.01, 11},
                          {3, 0.0, 4},  {7, 1.0 / 60, 8}, {1, 0.02, 3}};
    // Waiting 0.02 s from frame 1 is due at 0.0367 s: frame 2 starts at 0.0333 s, too early, so
    // frame 3 at 0.05 s resumes it. A wait of zero still takes one frame.
    for (const Case& c : cases) {
        Engine::Application::ResetForTesting();
        host = SceneObject::Create("Host")->AddComponent<Passive>();
        Frames(c.startFrame);
        host->StartCoroutine(WaitThenRecord(log, c.seconds));
        // Runs up to the frame before the expected one, for example 36 - 6 - 1 = 29 frames, to
        // prove that nothing resumes early.
        Frames(c.expectedFrame - c.startFrame - 1);
        EXPECT_TRUE(log.lines.empty()) << "resumed early for wait " << c.seconds << " from " << c.startFrame;
        Frames(1);
        EXPECT_EQ(log.Take(),
                  (std::vector<std::string>{"resumed at frame " + std::to_string(c.expectedFrame)}))
            << "wait " << c.seconds << " from frame " << c.startFrame;
    }
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool ready = false;
    // State is passed as parameters, not captured: parameters are kept in the coroutine frame,
    // while captures would die with the temporary lambda at the end of this statement.
    host->StartCoroutine([](EventLog& l, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        l.Add("condition met");
        co_await Child(l);
        l.Add("parent continues");
    }(log, ready));
    Frames(3);
    EXPECT_TRUE(log.lines.empty());
    ready = true;
    Frames(1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"condition met", "child begins"}));
    Frames(1);
    // The child's last step and the parent's next one share a frame; returning from a nested
    // routine costs no extra wait.
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child ends", "parent continues"}));
}

TEST_F(RoutineTest, ExceptionOfANestedRoutineReachesItsParent) {
    host->StartCoroutine([](EventLog& l) -> Routine {
        try {
            co_await FailingChild();
        } catch (const std::runtime_error& e) {
            l.Add(e.what());
        }
    }(log));
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    host->StartCoroutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("top level broke");
    }());
    Frames(2);
    Engine::Log::ResetSink();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"child broke"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Routine failed: top level broke"}));
}

TEST_F(RoutineTest, StopCoroutineAndDisablingStopRoutines) {
    int a = 0, b = 0;
    auto handleA = host->StartCoroutine(CountFrames(a));
    host->StartCoroutine(CountFrames(b));
    Frames(2);
    EXPECT_EQ(a, 3);
    host->StopCoroutine(handleA);
    EXPECT_FALSE(CoroutineScheduler::Instance().IsRunning(handleA));
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(host->StartCoroutine(CountFrames(b)).IsValid()) << "an inactive host cannot start routines";
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepSafely) {
    host->StartCoroutine([](Passive* self, EventLog& l) -> Routine {
        co_await NextFrame{};
        // The step that is running goes on to its next co_await, and the routine ends there.
        self->StopAllCoroutines();
        l.Add("after stop");
        co_await NextFrame{};
        l.Add("never");
    }(host, log));
    Frames(3);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"after stop"}));
}

TEST_F(RoutineTest, DestroyingTheHostDestroysTheRoutineFrame) {
    auto token = std::make_shared<int>(0);
    Engine::WeakPtr<Passive> weakHost(host);
    host->StartCoroutine(HoldForever(token));
    host->StartCoroutine(HoldForever(token));
    EXPECT_EQ(token.use_count(), 3);
    SceneObject::Destroy(host->GetSceneObject());
    Frames(1);
    EXPECT_FALSE(weakHost);
    EXPECT_EQ(token.use_count(), 1) << "both frames were destroyed with their host";
    EXPECT_EQ(CoroutineScheduler::Instance().RunningCount(), 0u);
    // Goes past the 1000 s wait (60,000 frames at 60 fps), when a surviving routine would have
    // changed the token.
    Frames(1000 * 60 + 1);
    EXPECT_EQ(*token, 0);
}

TEST_F(RoutineTest, HostDestroyedFromInsideItsRoutine) {
    auto token = std::make_shared<int>(0);
    host->StartCoroutine([](Passive* self, std::shared_ptr<int> held) -> Routine {
        co_await NextFrame{};
        // self is gone after this call, so the rest of the step touches just held, which lives in
        // the coroutine frame. The frame must stay until the step ends and be freed afterwards.
        SceneObject::DestroyImmediate(self->GetSceneObject());
        ++*held;
        co_await NextFrame{};
        ++*held;
    }(host, token));
    Frames(3);
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
}

} // namespace EngineTest::RoutineTests
