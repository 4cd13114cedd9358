#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace KorvFramework::Extensions {

class ByteExtension {
public:
    ByteExtension() = delete;

    // The bytes as a UTF-8 text (kept as they are).
    static std::string GetString(std::span<const uint8_t> bytes) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
};

} // namespace KorvFramework::Extensions
