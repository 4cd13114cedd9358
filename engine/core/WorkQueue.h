#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Engine {

// The queue under every hand-over to the main thread: producers on any thread append, the main
// thread takes items out and runs them with no lock held. The lock is held only to append, to
// take, or to drop; nothing a caller supplies runs under it, except the test passed to TakeIf,
// which must be cheap and must not touch the queue.
//
// A closed queue refuses new items (Push answers false and drops the item) until Open; closing
// drops what was pending. Dropped items are destroyed outside the lock, so a destructor that
// queues again cannot deadlock.
template <class Item>
class WorkQueue {
public:
    // Constant-initialised, so a queue with static storage is ready before any code runs.
    constexpr explicit WorkQueue(bool open = true) : _open(open) {}
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Appends at the tail; false (and the item dropped) while closed.
    bool Push(Item item) {
        std::unique_lock lock(_lock);
        if (!_open) {
            lock.unlock();
            return false;
        }
        _items.push_back(std::move(item));
        return true;
    }

    // Moves everything pending into `batch`, in order. `batch` must be empty; its capacity goes
    // back into the queue, so a caller that keeps its batch allocates nothing in steady state.
    void TakeAll(std::vector<Item>& batch) {
        std::lock_guard lock(_lock);
        Compact();
        batch.swap(_items);
    }

    // Takes the head; empty when nothing is pending.
    std::optional<Item> TakeFront() {
        std::lock_guard lock(_lock);
        if (_head == _items.size()) {
            return std::nullopt;
        }
        std::optional<Item> item(std::move(_items[_head]));
        ++_head;
        if (_head == _items.size()) {
            // Only moved-from items are left; they own nothing.
            _items.clear();
            _head = 0;
        }
        return item;
    }

    // Moves the pending items for which due(item) holds into `out` (appended, in queue order);
    // the others keep their order.
    template <class Due>
    void TakeIf(Due&& due, std::vector<Item>& out) {
        std::lock_guard lock(_lock);
        Compact();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (due(_items[i])) {
                out.push_back(std::move(_items[i]));
            } else {
                if (kept != i) {
                    _items[kept] = std::move(_items[i]);
                }
                ++kept;
            }
        }
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(kept), _items.end());
    }

    std::size_t Count() const {
        std::lock_guard lock(_lock);
        return _items.size() - _head;
    }

    // Drops what is pending; the queue stays open or closed as it was.
    void Clear() {
        std::vector<Item> dropped;
        std::lock_guard lock(_lock);
        dropped.swap(_items);
        _head = 0;
        // `dropped` is declared before the guard, so it is destroyed after the lock is released.
    }

    void Close() {
        std::vector<Item> dropped;
        std::lock_guard lock(_lock);
        _open = false;
        dropped.swap(_items);
        _head = 0;
    }

    void Open() {
        std::lock_guard lock(_lock);
        _open = true;
    }

    bool IsOpen() const {
        std::lock_guard lock(_lock);
        return _open;
    }

private:
    // Removes the items TakeFront already moved out. Lock held.
    void Compact() {
        if (_head != 0) {
            _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
            _head = 0;
        }
    }

    mutable std::mutex _lock;
    std::vector<Item> _items;
    // Items before this index were taken by TakeFront.
    std::size_t _head = 0;
    bool _open;
};

} // namespace Engine
