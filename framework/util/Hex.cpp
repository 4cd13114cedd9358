/*
 * Converts between bytes and hexadecimal text through lookup tables: two digit strings for writing
 * and a 256-entry table for reading. The string-returning forms start from an empty string and
 * hand it to the appending forms, which grow the output once and fill it through a raw pointer.
 * Decoding either appends the whole result or throws DecodeError with the output at its former
 * length.
 */
#include "framework/util/Hex.h"

#include "framework/util/DecodeError.h"

#include <array>
#include <cstdint>

namespace KorvFramework::Utility {

namespace {

constexpr char UpperDigits[] = "0123456789ABCDEF";
constexpr char LowerDigits[] = "0123456789abcdef";

// Built at compile time. -1 marks a byte that is no digit.
constexpr std::array<int8_t, 256> MakeNibbleTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) {
        entry = -1;
    }
    for (int i = 0; i < 10; ++i) {
        table['0' + i] = static_cast<int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<int8_t>(10 + i);
        table['a' + i] = static_cast<int8_t>(10 + i);
    }
    return table;
}

constexpr std::array<int8_t, 256> NibbleTable = MakeNibbleTable();

} // namespace

std::string Hex::Encode(std::string_view bytes, bool upperCase) {
    std::string out;
    EncodeTo(bytes, out, upperCase);
    return out;
}

// `bytes` must not point into `out`, because the resize may move that buffer.
void Hex::EncodeTo(std::string_view bytes, std::string& out, bool upperCase) {
    const char* digits = upperCase ? UpperDigits : LowerDigits;
    const size_t start = out.size();
    out.resize(start + bytes.size() * 2);
    char* dst = out.data() + start;
    for (const char c : bytes) {
        // Where char is signed, a byte of 0x80 or more would be negative and index before the
        // digits without this cast.
        const auto b = static_cast<uint8_t>(c);
        *dst++ = digits[b >> 4];
        *dst++ = digits[b & 15];
    }
}

std::string Hex::Decode(std::string_view hex) {
    std::string out;
    DecodeTo(hex, out);
    return out;
}

void Hex::DecodeTo(std::string_view hex, std::string& out) {
    if (hex.size() % 2 != 0) {
        throw DecodeError("hex: odd length " + std::to_string(hex.size()));
    }
    const size_t start = out.size();
    out.resize(start + hex.size() / 2);
    char* dst = out.data() + start;
    const auto* src = reinterpret_cast<const uint8_t*>(hex.data());
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = NibbleTable[src[i]];
        const int low = NibbleTable[src[i + 1]];
        // Valid nibbles are 0 to 15, so the OR is negative only when at least one is -1: "4G"
        // gives 4 | -1 = -1 and reports position 1.
        if ((high | low) < 0) {
            out.resize(start);
            throw DecodeError("hex: invalid digit at position " + std::to_string(high < 0 ? i : i + 1));
        }
        *dst++ = static_cast<char>((high << 4) | low);
    }
}

} // namespace KorvFramework::Utility
