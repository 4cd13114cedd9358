#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KorvFramework::Extensions {

// Text conversions, hashes and ciphers.
//
// Texts are UTF-8 byte strings. Where a caller may pass "no text", the parameter is
// std::optional<std::string_view> (std::nullopt = none); a plain std::string_view converts
// to it. Results that may be "none" are empty strings unless said otherwise.
// Keys and vectors are used as their UTF-8 bytes.
class StringExtension {
public:
    StringExtension() = delete;

    // Parsing: optional surrounding ASCII whitespace and one leading sign, then digits.
    static int32_t ToInt(std::string_view str); // INT32_MIN when it does not parse
    static int64_t ToLong(std::string_view str, int64_t defaultValue = 0);
    static bool ToBool(std::string_view str); // parses as an integer > 0
    // Decimal number with an optional fraction and "," thousands separators in the whole
    // part, no exponent. Held in long double (about 19 significant digits); a value outside
    // the decimal range (+-79228162514264337593543950335) does not parse. Returns
    // DecimalMinValue when it does not parse.
    static long double ToDecimal(std::string_view str);
    static constexpr long double DecimalMinValue = -79228162514264337593543950335.0L;

    static std::string TrimSpace(std::string_view str); // ' ' -> U+00A0
    static std::string TrimNull(std::optional<std::string_view> text);
    static bool IsNotEmpty(std::optional<std::string_view> text);
    static std::vector<uint8_t> GetBytes(std::string_view text);

    // Uppercase hexadecimal of the bytes; empty for empty.
    static std::string ToHex(std::string_view text);
    // Bytes of the hexadecimal digits (either case), returned as they are (no UTF-8
    // repair). Throws Utility::DecodeError for odd length or a non-digit.
    static std::string FromHex(std::string_view hex);

    // Chinese numeral of a text of decimal digits ("10" -> "十"); "" and "0" give "零".
    // Throws std::invalid_argument for a non-digit or more than 16 digits.
    static std::string NumToChinese(std::optional<std::string_view> str);

    // Hashes: lowercase hexadecimal.
    static std::string GenerateMD5(std::optional<std::string_view> content); // "" for none/empty
    static std::string HmacSHA256(std::string_view value, std::string_view salt);
    static std::string Sha256Hex(std::string_view value);

    // AES-CBC with PKCS7; the key length (16, 24, 32 bytes) picks AES-128/192/256, the
    // vector is 16 bytes (std::invalid_argument otherwise). Cipher text is Base64.
    static std::string AesEncrypt(std::string_view toEncrypt, std::string_view key, std::string_view iv);
    static std::string AesDecrypt(std::string_view toDecrypt, std::string_view key, std::string_view iv);

    // DES-ECB with PKCS7 under an 8-byte key (std::invalid_argument otherwise); cipher text
    // is Base64. DesDecode throws Utility::DecodeError for bad Base64, a partial block or
    // wrong padding.
    static std::string DesEncode(std::string_view text, std::string_view key);
    static std::string DesDecode(std::string_view base64, std::string_view key);

    // 8 bytes from the cryptographic random source, as Base64 (12 characters).
    static std::string GenerateRandomKey();
};

} // namespace KorvFramework::Extensions
