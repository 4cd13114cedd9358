#pragma once

#include "framework/net/socket/codec/FrameCodec.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace KorvFramework::Socket {

// Incremental splitter of a received byte stream into frame payloads. Bytes may arrive in
// any segmentation: a frame split over several reads or several frames in one read.
class FrameDecoder {
public:
    explicit FrameDecoder(size_t maxPayload = FrameCodec::MaxPayload) : _maxPayload(maxPayload) {}

    void Feed(const char* data, size_t size);
    void Feed(std::string_view bytes) { Feed(bytes.data(), bytes.size()); }

    // The next complete payload, or nullopt while more bytes are needed. Throws
    // FrameHeaderError for a header of 0 or above the limit; the decoder then stays failed
    // (every later call throws the same error) because the stream has lost its framing.
    std::optional<std::string> Next();

    // Same, without allocating: on true, `payload` views the frame until the next call.
    bool NextView(std::string_view& payload);

    bool Failed() const { return _failedHeader != 0 || _failedZero; }
    size_t Buffered() const { return _buffer.size() - _readOffset; }
    size_t MaxPayload() const { return _maxPayload; }

private:
    void Compact();

    size_t _maxPayload = FrameCodec::MaxPayload;
    std::string _buffer;
    size_t _readOffset = 0;
    size_t _failedHeader = 0;
    bool _failedZero = false;
};

} // namespace KorvFramework::Socket
