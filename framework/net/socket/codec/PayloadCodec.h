#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KorvFramework::Socket {

// The encryption of one socket message: UTF-8 text -> DES-ECB with PKCS7 padding under the
// 8-byte transport key -> standard Base64 -> uppercase hexadecimal. Thread-safe; each
// thread reuses its own cipher context and scratch buffers.
class PayloadCodec {
public:
    PayloadCodec() = delete;

    static constexpr size_t KeySize = 8;

    // Throws std::invalid_argument when the key is not 8 bytes.
    static std::string Encode(std::string_view json, std::string_view key);
    // Appends the encoding to `out`.
    static void EncodeTo(std::string_view json, std::string_view key, std::string& out);

    // Hex digits of either case. Throws Utility::DecodeError when the payload is not
    // hexadecimal, not Base64, not a whole number of cipher blocks, has a bad padding (also
    // the usual sign of a wrong key) or does not decrypt to UTF-8 text; std::invalid_argument
    // when the key is not 8 bytes.
    static std::string Decode(std::string_view payload, std::string_view key);
    static void DecodeTo(std::string_view payload, std::string_view key, std::string& out);

    // Payload bytes that a text of `textBytes` UTF-8 bytes encodes to.
    static constexpr size_t EncodedLength(size_t textBytes) {
        const size_t cipherBytes = (textBytes / 8 + 1) * 8;
        return (cipherBytes + 2) / 3 * 4 * 2;
    }
};

} // namespace KorvFramework::Socket
