#include "framework/ThreadUtility.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/platform/ThreadPool.h"
#include "engine/scene/SceneObject.h"

#include <chrono>
#include <exception>
#include <thread>

namespace KorvFramework {

namespace {

void LogPumpFailure(std::exception_ptr failure) {
    Engine::Log::Error("ThreadUtility action failed: {}", Engine::ExceptionText(failure));
}

} // namespace

void ThreadUtility::Initialize() {
    if (Current() != nullptr) {
        return;
    }
    Engine::Log::Info("ThreadUtility Initialize");
    Engine::SceneObject* object = Engine::SceneObject::Create("ThreadUtility");
    ThreadUtility* dispatcher = object->AddComponent<ThreadUtility>();
    _currentQueues.store(dispatcher->_queues, std::memory_order_release);
    _current.store(dispatcher, std::memory_order_release);
    Engine::SceneObject::DontDestroyOnLoad(object);
    Engine::Log::Info("ThreadUtility Initialize End");
}

bool ThreadUtility::IsMainThread() {
    return Engine::MainThreadQueue::IsMainThread();
}

void ThreadUtility::QueueOnMainThread(Action action, float time) {
    if (time == 0 && IsMainThread()) {
        action();
        return;
    }
    std::shared_ptr<Queues> queues = _currentQueues.load(std::memory_order_acquire);
    if (!queues) {
        return;
    }
    if (time != 0) {
        const float due = static_cast<float>(Engine::Time::GameTime()) + time;
        queues->delayed.Push(DelayedQueueItem{due, std::move(action)});
    } else {
        queues->actions.Push(std::move(action));
    }
}

void ThreadUtility::RunAsync(Action action) {
    // The dispatcher's scene object can only be made on the main thread; a worker that runs
    // background work before start-up simply finds none.
    if (IsMainThread()) {
        Initialize();
    }
    // The test and the increment are separate steps: under contention a few more than
    // maxThreads may start, which the cap tolerates.
    while (numThreads.load() >= maxThreads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    numThreads.fetch_add(1);
    Engine::ThreadPool::Shared().Submit([action = std::move(action)] { RunAction(action); });
}

void ThreadUtility::RunAction(const Action& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Engine::Log::Error("runAction error: {0}", error.what());
    } catch (...) {
        Engine::Log::Error("runAction error: {0}", "unknown error");
    }
    numThreads.fetch_sub(1);
}

void ThreadUtility::Update() {
    try {
        Pump();
    } catch (...) {
        // The rest of this frame's batch and its delayed pass are skipped; the batch list is
        // emptied at the start of the next pump, the due delayed items stay queued.
        LogPumpFailure(std::current_exception());
    }
}

void ThreadUtility::Pump() {
    // Swapping keeps both vectors' capacity, so a steady frame allocates nothing.
    _currentActions.clear();
    _queues->actions.TakeAll(_currentActions);
    for (const Action& action : _currentActions) {
        action();
    }
    // Releases what the actions captured now rather than a frame later; the capacity stays.
    _currentActions.clear();

    const float now = static_cast<float>(Engine::Time::GameTime());
    _currentDelayed.clear();
    _queues->delayed.TakeIf([now](const DelayedQueueItem& item) { return item.time <= now; },
                            _currentDelayed);
    for (const DelayedQueueItem& item : _currentDelayed) {
        item.action();
    }
    _currentDelayed.clear();
}

void ThreadUtility::OnDisable() {
    Engine::Log::Info("ThreadUtility disabled");
    Retire();
}

void ThreadUtility::OnDestroy() {
    Retire();
}

void ThreadUtility::Retire() {
    ThreadUtility* self = this;
    if (_current.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel)) {
        _currentQueues.store(nullptr, std::memory_order_release);
    }
    // A retired dispatcher never runs what it held, even if it is enabled again: only Initialize
    // brings a live one back. A producer that pinned these queues just before is refused too.
    _queues->actions.Close();
    _queues->delayed.Close();
    // The working lists are left alone: an action of the running pump may be what disabled us.
}

} // namespace KorvFramework
