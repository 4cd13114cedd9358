#pragma once

#include "framework/net/socket/EventType.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

namespace KorvFramework::Socket {

// Events queued by the receive thread for the main thread. Data buffers are pooled.
// One consumer only: the entry returned by TryPeek stays where it is until TryDequeue,
// whatever the producer appends meanwhile.
class MagnificentReceivePipe {
public:
    struct Peeked {
        int connectionId = 0;
        EventType eventType = EventType::Connected;
        std::string_view data;
        int64_t time = 0;
    };

    size_t Count() const;

    void Enqueue(int connectionId, EventType eventType, std::string_view data, int64_t time);

    // The oldest entry; its data stays valid until TryDequeue.
    bool TryPeek(Peeked& entry) const;
    // Removes the oldest entry and returns its buffer to the pool.
    bool TryDequeue();

    struct Taken {
        int connectionId = 0;
        EventType eventType = EventType::Connected;
        std::vector<char> data;
        int64_t time = 0;
    };
    // Removes the oldest entry and hands it over with its buffer; give the buffer back with
    // Recycle once it is no longer read.
    bool TryTake(Taken& entry);
    void Recycle(std::vector<char>&& buffer);

    void Clear();

private:
    struct Entry {
        int connectionId = 0;
        EventType eventType = EventType::Connected;
        std::vector<char> data;
        int64_t time = 0;
    };

    mutable std::mutex _mutex;
    std::deque<Entry> _queue;
    std::vector<std::vector<char>> _pool;
};

} // namespace KorvFramework::Socket
