/*
 * Collects messages from sending threads and packs them into one block for the send thread, so
 * many small messages can share one write. A mutex guards the queue and the pool that buffers
 * return to.
 */
#include "framework/net/socket/MagnificentSendPipe.h"

#include "framework/net/socket/codec/FrameCodec.h"

#include <cstring>

namespace KorvFramework::Socket {

size_t MagnificentSendPipe::Count() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

void MagnificentSendPipe::Enqueue(std::string_view message) {
    std::lock_guard lock(_mutex);
    std::vector<char> buffer;
    if (!_pool.empty()) {
        buffer = std::move(_pool.back());
        _pool.pop_back();
    }
    buffer.assign(message.begin(), message.end());
    _queue.push_back(std::move(buffer));
}

bool MagnificentSendPipe::DequeueAndSerializeAll(std::vector<char>& packet, size_t& packetSize) {
    std::lock_guard lock(_mutex);
    packetSize = 0;
    if (_queue.empty()) {
        return false;
    }
    // Sized in a first pass so the buffer grows at most once: messages of 3 and 5 bytes with
    // 2-byte headers need 5 + 7 = 12.
    size_t total = 0;
    for (const auto& message : _queue) {
        total += FrameCodec::HeaderSize + message.size();
    }
    if (packet.size() < total) {
        packet.resize(total);
    }
    char* dst = packet.data();
    for (auto& message : _queue) {
        FrameCodec::WriteHeader(dst, message.size());
        std::memcpy(dst + FrameCodec::HeaderSize, message.data(), message.size());
        dst += FrameCodec::HeaderSize + message.size();
        // Moved only after its bytes are copied; the emptied queue slots go in the clear below.
        _pool.push_back(std::move(message));
    }
    _queue.clear();
    packetSize = total;
    return true;
}

// Drops unsent messages and keeps their buffers.
void MagnificentSendPipe::Clear() {
    std::lock_guard lock(_mutex);
    for (auto& message : _queue) {
        _pool.push_back(std::move(message));
    }
    _queue.clear();
}

} // namespace KorvFramework::Socket
