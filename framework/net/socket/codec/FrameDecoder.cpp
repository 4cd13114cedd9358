/*
 * Cuts a byte stream back into length-prefixed payloads. Feed appends received bytes, and NextView
 * is called until it returns false, advancing an offset instead of moving data. Its view points
 * into the buffer and must be used before the next Feed, which may move the bytes; Next returns a
 * copy instead.
 */
#include "framework/net/socket/codec/FrameDecoder.h"

#include "framework/net/socket/codec/FrameHeaderError.h"

namespace KorvFramework::Socket {

void FrameDecoder::Feed(const char* data, size_t size) {
    if (size == 0) {
        return;
    }
    Compact();
    _buffer.append(data, size);
}

bool FrameDecoder::NextView(std::string_view& payload) {
    if (_failedZero) {
        throw FrameHeaderError(0, _maxPayload);
    }
    if (_failedHeader != 0) {
        throw FrameHeaderError(_failedHeader, _maxPayload);
    }
    const size_t available = _buffer.size() - _readOffset;
    if (available < FrameCodec::HeaderSize) {
        return false;
    }
    const size_t length = FrameCodec::ReadHeader(_buffer.data() + _readOffset);
    if (length == 0 || length > _maxPayload) {
        // Remembered so that later calls throw again, since a bad length hides where the next
        // frame starts. Zero needs its own flag because _failedHeader uses 0 for no failure.
        _failedZero = length == 0;
        _failedHeader = length;
        throw FrameHeaderError(length, _maxPayload);
    }
    // With length 5 and 6 bytes available, only 4 payload bytes are there; the offset stays put,
    // so the header is read again after the next Feed.
    if (available - FrameCodec::HeaderSize < length) {
        return false;
    }
    payload = std::string_view(_buffer.data() + _readOffset + FrameCodec::HeaderSize, length);
    _readOffset += FrameCodec::HeaderSize + length;
    return true;
}

std::optional<std::string> FrameDecoder::Next() {
    std::string_view view;
    if (!NextView(view)) {
        return std::nullopt;
    }
    return std::string(view);
}

void FrameDecoder::Compact() {
    // Consumed bytes are dropped lazily, so a burst of small frames costs one move.
    if (_readOffset == 0) {
        return;
    }
    if (_readOffset == _buffer.size()) {
        _buffer.clear();
    } else {
        _buffer.erase(0, _readOffset);
    }
    _readOffset = 0;
}

} // namespace KorvFramework::Socket
