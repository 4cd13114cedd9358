#pragma once

#include "engine/core/Subscription.h"

#include <algorithm>
#include <atomic>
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
// Any thread may subscribe, unsubscribe or end a subscription; Invoke runs callbacks on the
// calling thread.
//
// Subscribe hands back a token to pass to Unsubscribe; Listen hands back a Subscription that
// unsubscribes when it is destroyed, and that may outlive the list.
template <class... Args>
class CallbackList {
public:
    CallbackList() : _state(std::make_shared<State>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    SubscriptionToken Subscribe(std::function<void(Args...)> callback) {
        return _state->Add(std::move(callback));
    }

    template <class F>
    Subscription Listen(F&& callback) {
        const SubscriptionToken token = _state->Add(std::function<void(Args...)>(std::forward<F>(callback)));
        return Subscription(std::weak_ptr<State>(_state), &EndSubscription, token);
    }

    bool Unsubscribe(SubscriptionToken token) { return _state->Remove(token); }

    void Invoke(Args... args) {
        State& state = *_state;
        // The outermost call on the owning thread reuses one snapshot buffer, so a steady list
        // invokes without allocating; nested or concurrent calls take their own copy.
        std::vector<Entry> local;
        std::vector<Entry>* snapshot = &local;
        {
            std::lock_guard lock(state.mutex);
            if (!state.scratchInUse) {
                state.scratchInUse = true;
                snapshot = &state.scratch;
            }
            snapshot->assign(state.entries.begin(), state.entries.end());
        }
        struct Release {
            State& state;
            std::vector<Entry>* used;
            ~Release() {
                if (used == &state.scratch) {
                    std::lock_guard lock(state.mutex);
                    state.scratch.clear();
                    state.scratchInUse = false;
                }
            }
        } release{state, snapshot};
        for (const Entry& entry : *snapshot) {
            if (entry.slot->subscribed.load()) {
                entry.slot->callback(args...);
            }
        }
    }

    bool IsSubscribed(SubscriptionToken token) const {
        std::lock_guard lock(_state->mutex);
        return State::Find(*_state, token) != _state->entries.end();
    }

    std::size_t Count() const {
        std::lock_guard lock(_state->mutex);
        return _state->entries.size();
    }

    void Clear() {
        std::lock_guard lock(_state->mutex);
        for (const Entry& entry : _state->entries) {
            entry.slot->subscribed.store(false);
        }
        _state->entries.clear();
    }

private:
    // Shared with the snapshots of running Invokes, which skip a slot once it is unsubscribed.
    struct Slot {
        explicit Slot(std::function<void(Args...)> f) : callback(std::move(f)) {}
        std::function<void(Args...)> callback;
        std::atomic<bool> subscribed{true};
    };
    struct Entry {
        SubscriptionToken token;
        std::shared_ptr<Slot> slot;
    };

    // Shared with the subscriptions (weakly), so one ended after the list is gone finds nothing.
    struct State {
        SubscriptionToken Add(std::function<void(Args...)> callback) {
            std::lock_guard lock(mutex);
            SubscriptionToken token = ++nextToken;
            entries.push_back({token, std::make_shared<Slot>(std::move(callback))});
            return token;
        }
        bool Remove(SubscriptionToken token) {
            std::lock_guard lock(mutex);
            const auto it = Find(*this, token);
            if (it == entries.end()) {
                return false;
            }
            it->slot->subscribed.store(false);
            entries.erase(it);
            return true;
        }
        // Tokens only grow and removals keep the order, so the entries stay sorted by token.
        template <class Self>
        static auto Find(Self& self, SubscriptionToken token) {
            const auto it = std::lower_bound(self.entries.begin(), self.entries.end(), token,
                                             [](const Entry& e, SubscriptionToken t) { return e.token < t; });
            return it != self.entries.end() && it->token == token ? it : self.entries.end();
        }

        mutable std::mutex mutex;
        std::vector<Entry> entries;
        std::vector<Entry> scratch;
        bool scratchInUse = false;
        SubscriptionToken nextToken = 0;
    };

    static void EndSubscription(void* state, std::uint64_t token) {
        static_cast<State*>(state)->Remove(token);
    }

    std::shared_ptr<State> _state;
};

} // namespace Engine
