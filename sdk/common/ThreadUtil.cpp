#include "sdk/common/ThreadUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <exception>

namespace KorvSDK {

void ThreadUtil::Init() {
    if (IsInitialized()) {
        return;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("ThreadUtil");
    ThreadUtil* util = object->AddComponent<ThreadUtil>();
    Engine::SceneObject::DontDestroyOnLoad(object);
    _live.store(util, std::memory_order_release);
}

void ThreadUtil::RunOnMainThread(Action action) {
    // Tested under the lock, so an append can never slip in after OnDestroy emptied the queue.
    std::lock_guard lock(_lock);
    if (_live.load(std::memory_order_acquire) == nullptr) {
        return;
    }
    _queue.push_back(std::move(action));
}

bool ThreadUtil::TakeOne(Action& action) {
    std::lock_guard lock(_lock);
    if (_queue.empty()) {
        return false;
    }
    action = std::move(_queue.front());
    _queue.pop_front();
    return true;
}

void ThreadUtil::Update() {
    Action action;
    while (TakeOne(action)) {
        try {
            action();
            // Released here, not under the lock at the next take: a callable's destructor may queue.
            action = nullptr;
        } catch (const std::exception& error) {
            // What is still queued runs next frame.
            Engine::Log::Error("ThreadUtil action failed: {}", error.what());
            return;
        } catch (...) {
            Engine::Log::Error("ThreadUtil action failed: unknown error");
            return;
        }
    }
}

void ThreadUtil::OnDestroy() {
    std::deque<Action> dropped;
    {
        std::lock_guard lock(_lock);
        ThreadUtil* self = this;
        if (_live.compare_exchange_strong(self, nullptr)) {
            dropped.swap(_queue);
        }
    }
}

} // namespace KorvSDK
