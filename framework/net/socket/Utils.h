#pragma once

#include <cstdint>

namespace KorvFramework::Socket {

class Utils {
public:
    Utils() = delete;

    static constexpr int BYTE_HEAD = 2;

    // Whole milliseconds since 1970-01-01 00:00 UTC, from the engine's wall clock.
    static int64_t GetCurrentTimestamp();

    // Writes the low 16 bits of value, high byte first, at offset and offset + 1.
    static void IntToBytesBigEndianNonAlloc(int value, uint8_t* bytes, int offset = 0);
    // Bytes 0 and 1 as an unsigned 16-bit big-endian number.
    static int BytesToIntBigEndian(const uint8_t* bytes);
};

} // namespace KorvFramework::Socket
