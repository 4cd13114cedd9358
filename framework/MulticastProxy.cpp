/*
 * Keeps the listener sets behind the event bus and delivers payloads to them. Registering and
 * removing both build a new set and swap it in under the name, while a dispatch walks the set it
 * started with. A subscription is an ordinary listener tagged with a serial; a second map from
 * serial to name lets its end find the right set.
 */
#include "framework/MulticastProxy.h"

#include "engine/core/Verify.h"

#include <algorithm>

namespace KorvFramework {

// The empty deleter keeps this pointer from deleting the bus. Being declared last, it is destroyed
// first, so weak references expire before the maps go.
MulticastProxy::MulticastProxy() : _lifetime(this, [](MulticastProxy*) {}) {}

Engine::Subscription MulticastProxy::Hold(std::string_view name, std::uint64_t serial,
                                          MulticastListener listener) {
    _subscriptionNames.emplace(serial, std::string(name));
    Add(name, std::move(listener));
    return Engine::Subscription(std::weak_ptr<MulticastProxy>(_lifetime), &EndSubscription, serial);
}

void MulticastProxy::EndSubscription(void* bus, std::uint64_t serial) {
    auto& self = *static_cast<MulticastProxy*>(bus);
    const auto found = self._subscriptionNames.find(serial);
    // A serial is erased on its first end, so ending it again does nothing.
    if (found == self._subscriptionNames.end()) {
        return;
    }
    // Taken out before the erase, which destroys the map's own string.
    const std::string name = std::move(found->second);
    self._subscriptionNames.erase(found);
    self.RemoveWhere(name, [serial](const MulticastListener& l) { return l.HasSerial(serial); });
}

void MulticastProxy::Add(std::string_view name, MulticastListener listener) {
    KC_VERIFY_MAIN_THREAD("MulticastProxy::Register");
    auto found = _actions.find(name);
    if (found == _actions.end()) {
        _actions.emplace(std::string(name),
                         std::make_shared<const ListenerSet>(ListenerSet{std::move(listener)}));
        return;
    }
    const ListenerSet& current = *found->second;
    // An equal listener is dropped, so registering the same object and method twice still gives
    // one call per send.
    if (std::find(current.begin(), current.end(), listener) != current.end()) {
        return;
    }
    auto copy = std::make_shared<ListenerSet>();
    copy->reserve(current.size() + 1);
    copy->assign(current.begin(), current.end());
    copy->push_back(std::move(listener));
    found->second = std::move(copy);
}

void MulticastProxy::Remove(std::string_view name, const MulticastListener& listener) {
    RemoveWhere(name, [&listener](const MulticastListener& candidate) { return candidate == listener; });
}

void MulticastProxy::Dispatch(std::string_view name, const std::type_info& type, const void* payload) const {
    KC_VERIFY_MAIN_THREAD("MulticastProxy::Send");
    auto found = _actions.find(name);
    if (found == _actions.end()) {
        return;
    }
    // Holding our own reference keeps this set alive even if a listener replaces the stored one.
    const std::shared_ptr<const ListenerSet> listeners = found->second;
    for (const MulticastListener& listener : *listeners) {
        // Checked just before each call, because Invoke casts the payload blindly. With listeners
        // taking int, string and int, sending an int runs the first, then throws at the second,
        // and the third is not reached.
        if (listener.PayloadType() != type) {
            throw MulticastTypeMismatchException("MulticastProxy: a listener of \"" + std::string(name) +
                                                 "\" takes " + listener.PayloadType().name() + ", sent " +
                                                 type.name());
        }
        listener.Invoke(payload);
    }
}

void MulticastProxy::RemoveWhere(std::string_view name,
                                 const std::function<bool(const MulticastListener&)>& match) {
    KC_VERIFY_MAIN_THREAD("MulticastProxy::Unregister");
    auto found = _actions.find(name);
    if (found == _actions.end()) {
        return;
    }
    auto copy = std::make_shared<ListenerSet>(*found->second);
    copy->erase(std::remove_if(copy->begin(), copy->end(), match), copy->end());
    // Stored even when nothing is left: the name stays registered, with a count of 0.
    found->second = std::move(copy);
}

size_t MulticastProxy::ListenerCount(std::string_view name) const {
    auto found = _actions.find(name);
    return found == _actions.end() ? 0 : found->second->size();
}

} // namespace KorvFramework
