#include "framework/util/Base64.h"

#include "framework/util/DecodeError.h"

#include <array>
#include <cstdint>

namespace KorvFramework::Utility {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t Invalid = -1;
constexpr int8_t Padding = -2;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) {
        entry = Invalid;
    }
    for (int i = 0; i < 64; ++i) {
        table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    }
    table[static_cast<uint8_t>('=')] = Padding;
    return table;
}

constexpr std::array<int8_t, 256> DecodeTable = MakeDecodeTable();

} // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string out;
    EncodeTo(bytes, out);
    return out;
}

void Base64::EncodeTo(std::string_view bytes, std::string& out) {
    const size_t start = out.size();
    out.resize(start + EncodedLength(bytes.size()));
    char* dst = out.data() + start;
    const auto* src = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t remaining = bytes.size();
    while (remaining >= 3) {
        const uint32_t v = (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
        dst[0] = Alphabet[(v >> 18) & 63];
        dst[1] = Alphabet[(v >> 12) & 63];
        dst[2] = Alphabet[(v >> 6) & 63];
        dst[3] = Alphabet[v & 63];
        src += 3;
        dst += 4;
        remaining -= 3;
    }
    if (remaining > 0) {
        uint32_t v = uint32_t{src[0]} << 16;
        if (remaining == 2) {
            v |= uint32_t{src[1]} << 8;
        }
        dst[0] = Alphabet[(v >> 18) & 63];
        dst[1] = Alphabet[(v >> 12) & 63];
        dst[2] = remaining == 2 ? Alphabet[(v >> 6) & 63] : '=';
        dst[3] = '=';
    }
}

std::string Base64::Decode(std::string_view text) {
    std::string out;
    DecodeTo(text, out);
    return out;
}

void Base64::DecodeTo(std::string_view text, std::string& out) {
    if (text.size() % 4 != 0) {
        throw DecodeError("Base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    }
    if (text.empty()) {
        return;
    }
    size_t padding = 0;
    if (text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    const size_t start = out.size();
    out.resize(start + text.size() / 4 * 3 - padding);
    char* dst = out.data() + start;
    const size_t fullQuads = text.size() / 4 - (padding > 0 ? 1 : 0);
    const auto* src = reinterpret_cast<const uint8_t*>(text.data());
    auto fail = [&](size_t position) {
        out.resize(start);
        throw DecodeError("Base64: invalid character at position " + std::to_string(position));
    };
    for (size_t q = 0; q < fullQuads; ++q, src += 4, dst += 3) {
        const int a = DecodeTable[src[0]], b = DecodeTable[src[1]], c = DecodeTable[src[2]],
                  d = DecodeTable[src[3]];
        if ((a | b | c | d) < 0) {
            size_t bad = q * 4;
            while (DecodeTable[static_cast<uint8_t>(text[bad])] >= 0) {
                ++bad;
            }
            fail(bad);
        }
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | uint32_t(d);
        dst[0] = static_cast<char>(v >> 16);
        dst[1] = static_cast<char>(v >> 8);
        dst[2] = static_cast<char>(v);
    }
    if (padding > 0) {
        const size_t base = fullQuads * 4;
        const int a = DecodeTable[src[0]], b = DecodeTable[src[1]];
        const int c = padding == 2 ? 0 : DecodeTable[src[2]];
        if (a < 0 || b < 0 || c < 0) {
            fail(base + (a < 0 ? 0 : b < 0 ? 1 : 2));
        }
        const uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6);
        dst[0] = static_cast<char>(v >> 16);
        if (padding == 1) {
            dst[1] = static_cast<char>(v >> 8);
        }
    }
}

} // namespace KorvFramework::Utility
