#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string_view>
#include <vector>

namespace KorvFramework::Socket {

// Messages waiting for the send thread. Message buffers are pooled and reused, so a steady
// stream of sends stops allocating once the pool has warmed up.
class MagnificentSendPipe {
public:
    size_t Count() const;

    // Copies the message into a pooled buffer.
    void Enqueue(std::string_view message);

    // Takes every queued message at once and writes them into `packet` (grown when too small,
    // never shrunk), each behind its 2-byte big-endian length, in queue order. Returns false
    // when nothing was queued; `packetSize` is the number of bytes written.
    bool DequeueAndSerializeAll(std::vector<char>& packet, size_t& packetSize);

    void Clear();

private:
    mutable std::mutex _mutex;
    std::deque<std::vector<char>> _queue;
    std::vector<std::vector<char>> _pool;
};

} // namespace KorvFramework::Socket
