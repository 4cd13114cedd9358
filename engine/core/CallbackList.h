#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

using SubscriptionToken = std::uint64_t;

// A multicast list of callbacks. Subscribing or unsubscribing from inside a callback is safe:
// Invoke works on a snapshot, and a callback removed during Invoke is not called afterwards.
template <class... Args>
class CallbackList {
public:
    SubscriptionToken Subscribe(std::function<void(Args...)> callback) {
        std::lock_guard lock(_mutex);
        SubscriptionToken token = ++_nextToken;
        _entries.push_back({token, std::make_shared<std::function<void(Args...)>>(std::move(callback))});
        return token;
    }

    bool Unsubscribe(SubscriptionToken token) {
        std::lock_guard lock(_mutex);
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.token == token; });
        if (it == _entries.end()) {
            return false;
        }
        _entries.erase(it);
        return true;
    }

    void Invoke(Args... args) {
        // The outermost call on the owning thread reuses one snapshot buffer, so a steady list
        // invokes without allocating; nested or concurrent calls take their own copy.
        std::vector<Entry> local;
        std::vector<Entry>* snapshot = &local;
        {
            std::lock_guard lock(_mutex);
            if (!_scratchInUse) {
                _scratchInUse = true;
                snapshot = &_scratch;
            }
            snapshot->assign(_entries.begin(), _entries.end());
        }
        struct Release {
            CallbackList* self;
            std::vector<Entry>* used;
            ~Release() {
                if (used == &self->_scratch) {
                    std::lock_guard lock(self->_mutex);
                    self->_scratch.clear();
                    self->_scratchInUse = false;
                }
            }
        } release{this, snapshot};
        for (const Entry& entry : *snapshot) {
            if (IsSubscribed(entry.token)) {
                (*entry.callback)(args...);
            }
        }
    }

    bool IsSubscribed(SubscriptionToken token) const {
        std::lock_guard lock(_mutex);
        return std::any_of(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.token == token; });
    }

    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _entries.size();
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
    }

private:
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<std::function<void(Args...)>> callback;
    };

    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    std::vector<Entry> _scratch;
    bool _scratchInUse = false;
    SubscriptionToken _nextToken = 0;
};

} // namespace Engine
