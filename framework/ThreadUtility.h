#pragma once

#include "engine/core/WorkQueue.h"
#include "engine/scene/Component.h"
#include "framework/DelayedQueueItem.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace KorvFramework {

// The main-thread dispatcher: a component on the surviving scene object "ThreadUtility" that
// runs, once per frame, the work queued for the next frame and then the delayed work that has
// come due on the frame clock. It also runs work on the thread pool, at most `maxThreads`
// pieces at a time.
//
// Producers on any thread only append to the two queues, each under its own lock; the pump
// moves entries out under that lock and runs them with no lock held. The queues live in a
// shared block that producers pin while appending, so a dispatcher destroyed meanwhile (a test
// tearing the scene down) is never written through a dangling pointer.
class ThreadUtility : public Engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int maxThreads = 8;

    // Creates the dispatcher's scene object unless a live dispatcher exists. Main thread.
    static void Initialize();
    static ThreadUtility* Current() { return _current.load(std::memory_order_acquire); }
    // The thread that runs frames (the engine's main thread).
    static bool IsMainThread();

    // time == 0 on the main thread: runs now, inside the call. Otherwise, with no live
    // dispatcher, the action is dropped. time != 0 (negative included): due `time` seconds from
    // the frame clock now. time == 0 off the main thread: runs at the next frame.
    static void QueueOnMainThread(Action action, float time = 0);

    // Runs the action on the thread pool; blocks the caller while maxThreads pieces run. A
    // failure is logged ("runAction error: {0}") and goes no further.
    static void RunAsync(Action action);
    static int NumThreads() { return numThreads.load(); }

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Queues {
        Engine::WorkQueue<Action> actions;
        Engine::WorkQueue<DelayedQueueItem> delayed;
    };

    void Pump();
    void Retire();
    static void RunAction(const Action& action);

    inline static std::atomic<ThreadUtility*> _current{nullptr};
    inline static std::atomic<std::shared_ptr<Queues>> _currentQueues;
    inline static std::atomic<int> numThreads{0};

    std::shared_ptr<Queues> _queues = std::make_shared<Queues>();
    std::vector<Action> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

} // namespace KorvFramework
