/*
 * Offers the engine's wall clock and the FrameCodec length header through int and uint8_t
 * signatures.
 */
#include "framework/net/socket/Utils.h"

#include "engine/core/WallClock.h"
#include "framework/net/socket/codec/FrameCodec.h"

namespace KorvFramework::Socket {

static_assert(Utils::BYTE_HEAD == FrameCodec::HeaderSize);

int64_t Utils::GetCurrentTimestamp() {
    return Engine::WallClock::NowMilliseconds();
}

void Utils::IntToBytesBigEndianNonAlloc(int value, uint8_t* bytes, int offset) {
    // Higher bits are lost: 70000 is written as 0x11 0x70 and reads back as 4464.
    FrameCodec::WriteHeader(reinterpret_cast<char*>(bytes + offset), static_cast<size_t>(value));
}

int Utils::BytesToIntBigEndian(const uint8_t* bytes) {
    return static_cast<int>(FrameCodec::ReadHeader(reinterpret_cast<const char*>(bytes)));
}

} // namespace KorvFramework::Socket
