#pragma once

#include <string>
#include <string_view>

namespace KorvFramework::Utility {

// Standard Base64 (RFC 4648 section 4, alphabet "A-Za-z0-9+/", "=" padding).
class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::string_view bytes);
    // Appends the encoding of `bytes` to `out` (no temporary string).
    static void EncodeTo(std::string_view bytes, std::string& out);

    // Strict: the length must be a multiple of 4, only alphabet characters, at most two "="
    // and only at the end; no whitespace. Throws DecodeError otherwise.
    static std::string Decode(std::string_view text);
    static void DecodeTo(std::string_view text, std::string& out);

    static constexpr size_t EncodedLength(size_t byteCount) { return (byteCount + 2) / 3 * 4; }
};

} // namespace KorvFramework::Utility
