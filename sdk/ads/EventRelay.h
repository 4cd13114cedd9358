#pragma once

#include "engine/core/CallbackList.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace KorvSDK {

// Subscribes `owner`'s event `to` to a platform event: the handler writes its log line and
// raises the owner's event with the same arguments. It observes the owner, so a platform
// callback that arrives while the owner is going away does nothing.
class EventRelay {
public:
    EventRelay() = delete;

    template <class Owner, class... Args>
    static Engine::SubscriptionToken Connect(Engine::CallbackList<Args...>& from,
                                             const std::shared_ptr<Owner>& owner,
                                             Engine::CallbackList<Args...> Owner::*to,
                                             std::type_identity_t<std::function<void(const Args&...)>> log) {
        return from.Subscribe([weak = std::weak_ptr<Owner>(owner), to, log = std::move(log)](Args... args) {
            std::shared_ptr<Owner> self = weak.lock();
            if (!self) {
                return;
            }
            if (log) {
                log(args...);
            }
            ((*self).*to).Invoke(args...);
        });
    }
};

} // namespace KorvSDK
