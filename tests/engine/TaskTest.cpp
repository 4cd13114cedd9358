/*
 * Checks tasks and the coroutines that await them. Completing a TaskCompletionSource, on the main
 * thread or on a worker, does not resume the awaiting code at once; that happens in a later frame
 * on the main thread. The usual order is therefore to start the coroutine, complete the source,
 * run Frames(1) and only then look at the outcome. Exceptions take the same path as results and
 * come out of GetResult or co_await.
 */
#include "EngineTestSupport.h"
#include "engine/core/Log.h"
#include "engine/coroutine/TaskCompletionSource.h"
#include "engine/platform/ThreadPool.h"

#include <thread>

namespace EngineTest::TaskTests {

using Engine::Task;
using Engine::TaskCompletionSource;

namespace {

Task<int> AddLater(Task<int> a, Task<int> b) {
    co_return co_await a + co_await b;
}

// resumedOn is written after the await, so it names the thread that ran the continuation. Both
// references must outlive the task.
Task<void> RecordThread(Task<std::string> source, std::thread::id& resumedOn, std::string& value) {
    value = co_await source;
    resumedOn = std::this_thread::get_id();
}

// The unreachable co_return makes this a coroutine, so the exception is stored in the task; in a
// plain function it would escape before a Task existed.
Task<int> Throws() {
    throw std::invalid_argument("bad input");
    co_return 0;
}

Task<void> Forgotten(Task<int> source) {
    co_await source;
    throw std::runtime_error("nobody listens");
}

} // namespace

class TaskTest : public EngineFixture {};

TEST_F(TaskTest, CompletionFromAWorkerResumesTheAwaiterOnTheMainThread) {
    TaskCompletionSource<std::string> source;
    std::thread::id resumedOn;
    std::string value;
    Task<void> task = RecordThread(source.GetTask(), resumedOn, value);
    // The worker gets its own copy of source, which completes the same task.
    std::thread worker([source] { source.SetResult("hello"); });
    worker.join();
    EXPECT_FALSE(task.IsCompleted()) << "resumption waits for the main loop";
    Frames(1);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(value, "hello");
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(TaskTest, ResultsAndExceptionsFlowThroughAwaits) {
    TaskCompletionSource<int> a, b;
    Task<int> sum = AddLater(a.GetTask(), b.GetTask());
    a.SetResult(2);
    Frames(1);
    b.SetResult(40);
    // A source completes once: a second SetResult throws and TrySetResult returns false, so the
    // sum stays 2 + 40 = 42.
    EXPECT_THROW(b.SetResult(1), std::logic_error);
    EXPECT_FALSE(b.TrySetResult(1));
    Frames(1);
    EXPECT_EQ(sum.GetResult(), 42);

    TaskCompletionSource<int> failing;
    Task<int> failed = AddLater(failing.GetTask(), Task<int>::FromResult(1));
    failing.SetException(std::make_exception_ptr(std::out_of_range("range")));
    Frames(1);
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.GetResult(), std::out_of_range);
    EXPECT_THROW(Throws().GetResult(), std::invalid_argument);
}

TEST_F(TaskTest, RoutineAwaitsATaskAndCatchesItsException) {
    auto* host = Engine::SceneObject::Create("Host")->AddComponent<Passive>();
    TaskCompletionSource<int> ok, bad;
    // The lambda captures nothing and takes all it needs as parameters. The closure is destroyed
    // at the end of this statement while the coroutine goes on, so captures would dangle;
    // parameters live in the coroutine's frame.
    host->StartCoroutine([](Task<int> good, Task<int> broken, EventLog& l) -> Engine::Routine {
        l.Add("got " + std::to_string(co_await good));
        try {
            co_await broken;
        } catch (const std::exception& e) {
            l.Add(std::string("caught ") + e.what());
        }
    }(ok.GetTask(), bad.GetTask(), log));
    Frames(2);
    EXPECT_TRUE(log.lines.empty());
    Engine::ThreadPool::Shared().Submit([ok, bad] {
        ok.SetResult(7);
        bad.SetException(std::make_exception_ptr(std::runtime_error("remote failure")));
    });
    // The worker finishes at an unknown time, so frames are run until both lines arrive. The limit
    // of 2000 turns a missing result into a failed comparison instead of an endless loop.
    for (int i = 0; i < 2000 && log.lines.size() < 2; ++i) {
        Frames(1);
        std::this_thread::yield();
    }
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"got 7", "caught remote failure"}));
}

TEST_F(TaskTest, DroppedSourceFailsTheTaskInsteadOfHangingIt) {
    Task<int> orphan;
    {
        // When the last source goes out of scope uncompleted, the task fails with
        // BrokenTaskSource, without a frame being run.
        TaskCompletionSource<int> source;
        orphan = source.GetTask();
    }
    ASSERT_TRUE(orphan.IsCompleted());
    EXPECT_THROW(orphan.GetResult(), TaskCompletionSource<int>::BrokenTaskSource);
}

TEST_F(TaskTest, FireAndForgetExceptionGoesToTheErrorLog) {
    std::vector<std::string> errors;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level == Engine::LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    TaskCompletionSource<int> source;
    Forgotten(source.GetTask()); // result dropped on purpose
    source.SetResult(1);
    Frames(1);
    // The sink refers to the local errors vector, so it is removed before that vector goes away.
    Engine::Log::ResetSink();
    EXPECT_EQ(errors, (std::vector<std::string>{"Unobserved task exception: nobody listens"}));
}

TEST_F(TaskTest, ContinueWithRunsOnTheMainThreadAfterCompletion) {
    TaskCompletionSource<void> source;
    int calls = 0;
    source.GetTask().ContinueWith([&](const Task<void>& done) {
        EXPECT_TRUE(done.IsCompleted());
        ++calls;
    });
    source.SetResult();
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

} // namespace EngineTest::TaskTests
