#include "sdk/common/ThreadUtil.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <optional>

namespace KorvSDK {

void ThreadUtil::Init() {
    if (IsInitialized()) {
        return;
    }
    Engine::SceneObject* object = Engine::SceneObject::Create("ThreadUtil");
    ThreadUtil* util = object->AddComponent<ThreadUtil>();
    Engine::SceneObject::DontDestroyOnLoad(object);
    _live.store(util, std::memory_order_release);
    _queue.Open();
}

void ThreadUtil::RunOnMainThread(Action action) {
    _queue.Push(std::move(action));
}

void ThreadUtil::Update() {
    // Each action is released at the end of its turn, outside the queue's lock: a callable's
    // destructor may queue.
    while (std::optional<Action> action = _queue.TakeFront()) {
        try {
            (*action)();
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
    ThreadUtil* self = this;
    if (_live.compare_exchange_strong(self, nullptr)) {
        _queue.Close();
    }
}

} // namespace KorvSDK
