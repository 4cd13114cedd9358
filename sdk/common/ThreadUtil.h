#pragma once

#include "engine/core/WorkQueue.h"
#include "engine/scene/Component.h"

#include <atomic>
#include <functional>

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
    inline static std::atomic<ThreadUtil*> _live{nullptr};
    // Closed while no live object drains it, so an append before Init or after the object is
    // gone is dropped under the queue's own lock.
    inline static Engine::WorkQueue<Action> _queue{false};
};

} // namespace KorvSDK
