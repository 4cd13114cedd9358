/*
 * Appends a length-prefixed frame to a string, checking the limits first so that a rejected
 * payload leaves the string unchanged.
 */
#include "framework/net/socket/codec/FrameCodec.h"

#include <stdexcept>

namespace KorvFramework::Socket {

void FrameCodec::AppendFrame(std::string& out, std::string_view payload, size_t maxPayload) {
    if (maxPayload > 0xFFFF) {
        throw std::length_error("frame limit " + std::to_string(maxPayload) +
                                " does not fit a 2-byte header");
    }
    if (payload.empty() || payload.size() > maxPayload) {
        throw std::length_error("frame payload of " + std::to_string(payload.size()) + " bytes outside 1.." +
                                std::to_string(maxPayload));
    }
    // Existing content stays in front, so frames can be packed together; a 300-byte payload gets
    // the header 0x01 0x2C.
    const size_t start = out.size();
    out.resize(start + HeaderSize);
    WriteHeader(out.data() + start, payload.size());
    out.append(payload);
}

} // namespace KorvFramework::Socket
