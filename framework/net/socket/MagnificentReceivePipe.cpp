/*
 * Passes events from the receive thread to the consumer through a mutex-guarded queue. Data
 * buffers move from the pool into an entry and come back through TryDequeue, Recycle or Clear, so
 * their memory is reused.
 */
#include "framework/net/socket/MagnificentReceivePipe.h"

namespace KorvFramework::Socket {

size_t MagnificentReceivePipe::Count() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void MagnificentReceivePipe::Enqueue(int connectionId, EventType eventType, std::string_view data,
                                     int64_t time) {
    std::lock_guard lock(_mutex);
    Entry entry{connectionId, eventType, {}, time};
    // Only Data takes a pooled buffer; the other events carry no bytes. assign replaces the old
    // content but keeps the capacity, and the copy frees the caller to reuse its own buffer.
    if (eventType == EventType::Data) {
        if (!_pool.empty()) {
            entry.data = std::move(_pool.back());
            _pool.pop_back();
        }
        entry.data.assign(data.begin(), data.end());
    }
    _queue.push_back(std::move(entry));
}

bool MagnificentReceivePipe::TryPeek(Peeked& entry) const {
    std::lock_guard lock(_mutex);
    if (_queue.empty()) {
        return false;
    }
    // References to deque elements survive push_back, so the view outlives the lock.
    const Entry& front = _queue.front();
    entry.connectionId = front.connectionId;
    entry.eventType = front.eventType;
    entry.data = std::string_view(front.data.data(), front.data.size());
    entry.time = front.time;
    return true;
}

bool MagnificentReceivePipe::TryDequeue() {
    std::lock_guard lock(_mutex);
    if (_queue.empty()) {
        return false;
    }
    Entry& front = _queue.front();
    // Entries without storage are kept out of the pool, where they would save no allocation.
    if (front.data.capacity() > 0) {
        _pool.push_back(std::move(front.data));
    }
    _queue.pop_front();
    return true;
}

// Unlike TryPeek, this leaves nothing in the queue, so the taken bytes do not depend on later
// calls to the pipe.
bool MagnificentReceivePipe::TryTake(Taken& entry) {
    std::lock_guard lock(_mutex);
    if (_queue.empty()) {
        return false;
    }
    Entry& front = _queue.front();
    entry.connectionId = front.connectionId;
    entry.eventType = front.eventType;
    entry.data = std::move(front.data);
    entry.time = front.time;
    _queue.pop_front();
    return true;
}

void MagnificentReceivePipe::Recycle(std::vector<char>&& buffer) {
    if (buffer.capacity() == 0) {
        return;
    }
    std::lock_guard lock(_mutex);
    _pool.push_back(std::move(buffer));
}

// Discards undelivered events but keeps their buffers for reuse.
void MagnificentReceivePipe::Clear() {
    std::lock_guard lock(_mutex);
    for (auto& entry : _queue) {
        if (entry.data.capacity() > 0) {
            _pool.push_back(std::move(entry.data));
        }
    }
    _queue.clear();
}

} // namespace KorvFramework::Socket
