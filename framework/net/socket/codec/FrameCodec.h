#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace KorvFramework::Socket {

// One frame on the game socket: a 2-byte big-endian payload length, then the payload.
// The header does not count itself; payloads are 1..MaxPayload bytes.
class FrameCodec {
public:
    FrameCodec() = delete;

    static constexpr size_t HeaderSize = 2;
    static constexpr size_t MaxPayload = 16384;

    // Appends header and payload to `out`. Throws std::length_error when the payload is
    // empty or longer than `maxPayload` (which itself may not exceed 65535).
    static void AppendFrame(std::string& out, std::string_view payload, size_t maxPayload = MaxPayload);

    // Writes the low 16 bits of `value`, high byte first, at dst[0] and dst[1].
    static void WriteHeader(char* dst, size_t value) {
        dst[0] = static_cast<char>((value >> 8) & 0xFF);
        dst[1] = static_cast<char>(value & 0xFF);
    }

    static size_t ReadHeader(const char* src) {
        return (static_cast<size_t>(static_cast<uint8_t>(src[0])) << 8) | static_cast<uint8_t>(src[1]);
    }
};

} // namespace KorvFramework::Socket
