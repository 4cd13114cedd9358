#pragma once

#include "engine/scene/Component.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

namespace KorvSDK {

// The SDK facades' own main-thread queue: platform callbacks append from any thread, and the
// component on the surviving scene object "ThreadUtil" drains the queue from its head every
// frame until it is empty, so work queued while draining runs in the same frame. No delays, no
// background runner. The lock is held only to append or to take one action.
class ThreadUtil : public Engine::Component {
public:
    using Action = std::function<void()>;

    // Creates the scene object once. Main thread.
    static void Init();
    static bool IsInitialized() { return _live.load(std::memory_order_acquire) != nullptr; }
    // Dropped before Init.
    static void RunOnMainThread(Action action);

    void Update() override;
    void OnDestroy() override;

private:
    bool TakeOne(Action& action);

    inline static std::atomic<ThreadUtil*> _live{nullptr};
    inline static std::mutex _lock;
    inline static std::deque<Action> _queue;
};

} // namespace KorvSDK
