#pragma once

#include "engine/core/CallbackList.h"
#include "sdk/common/ThreadUtil.h"

#include <memory>
#include <tuple>

namespace KorvSDK::Android {

// How a listener proxy raises an event of its bridge object: at once on the native thread, or
// on the main thread through the SDK's queue. Either way a bridge object that is gone gets nothing.
class PostTo {
public:
    PostTo() = delete;

    template <class Target, class Base, class... Params, class... Args>
    static void Now(const std::weak_ptr<Target>& target, Engine::CallbackList<Params...> Base::*event,
                    Args&&... args) {
        if (std::shared_ptr<Target> self = target.lock()) {
            ((*self).*event).Invoke(std::forward<Args>(args)...);
        }
    }

    template <class Target, class Base, class... Params, class... Args>
    static void MainThread(const std::weak_ptr<Target>& target, Engine::CallbackList<Params...> Base::*event,
                           Args&&... args) {
        ThreadUtil::RunOnMainThread([target, event, values = std::make_tuple(std::forward<Args>(args)...)] {
            if (std::shared_ptr<Target> self = target.lock()) {
                std::apply([&](const auto&... unpacked) { ((*self).*event).Invoke(unpacked...); }, values);
            }
        });
    }
};

} // namespace KorvSDK::Android
