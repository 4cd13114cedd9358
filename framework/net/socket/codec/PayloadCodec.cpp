#include "framework/net/socket/codec/PayloadCodec.h"

#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/Hex.h"
#include "framework/util/SymmetricCipher.h"

#include <stdexcept>

namespace KorvFramework::Socket {

namespace {

const Utility::SymmetricCipher::Spec DesEcbPkcs7{Utility::SymmetricCipher::Algorithm::Des,
                                                 Utility::SymmetricCipher::Mode::Ecb,
                                                 Utility::SymmetricCipher::Padding::Pkcs7};

// Per-thread scratch space, so encoding a message allocates only its result.
struct Scratch {
    std::string cipherBytes;
    std::string base64;
    std::string plain;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

void CheckKey(std::string_view key) {
    if (key.size() != PayloadCodec::KeySize) {
        throw std::invalid_argument("transport key must be 8 bytes, got " + std::to_string(key.size()));
    }
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    const auto* p = Bytes(text);
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - p) <= extra) {
            return false;
        }
        if (p[1] < low || p[1] > high) {
            return false;
        }
        for (size_t i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        p += extra + 1;
    }
    return true;
}

} // namespace

std::string PayloadCodec::Encode(std::string_view json, std::string_view key) {
    std::string out;
    EncodeTo(json, key, out);
    return out;
}

void PayloadCodec::EncodeTo(std::string_view json, std::string_view key, std::string& out) {
    CheckKey(key);
    Scratch& scratch = ThreadScratch();
    Utility::SymmetricCipher::EncryptTo(DesEcbPkcs7, key, {}, json, scratch.cipherBytes);
    scratch.base64.clear();
    Utility::Base64::EncodeTo(scratch.cipherBytes, scratch.base64);
    out.reserve(out.size() + scratch.base64.size() * 2);
    Utility::Hex::EncodeTo(scratch.base64, out, true);
}

std::string PayloadCodec::Decode(std::string_view payload, std::string_view key) {
    std::string out;
    DecodeTo(payload, key, out);
    return out;
}

void PayloadCodec::DecodeTo(std::string_view payload, std::string_view key, std::string& out) {
    CheckKey(key);
    Scratch& scratch = ThreadScratch();
    scratch.base64.clear();
    Utility::Hex::DecodeTo(payload, scratch.base64);
    scratch.cipherBytes.clear();
    Utility::Base64::DecodeTo(scratch.base64, scratch.cipherBytes);
    if (scratch.cipherBytes.empty() || scratch.cipherBytes.size() % 8 != 0) {
        throw Utility::DecodeError("des: cipher text of " + std::to_string(scratch.cipherBytes.size()) +
                                   " bytes is not a whole number of 8-byte blocks");
    }
    Utility::SymmetricCipher::DecryptTo(DesEcbPkcs7, key, {}, scratch.cipherBytes, scratch.plain);
    if (!IsUtf8(scratch.plain)) {
        throw Utility::DecodeError("decrypted message is not UTF-8 text");
    }
    out.append(scratch.plain);
}

} // namespace KorvFramework::Socket
