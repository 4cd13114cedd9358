#include "framework/util/StringExtension.h"

#include "framework/util/Base64.h"
#include "framework/util/Hex.h"
#include "framework/util/SymmetricCipher.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace KorvFramework::Extensions {

using Utility::Base64;
using Utility::Hex;
using Utility::SymmetricCipher;

namespace {

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view TrimAscii(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsAsciiSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

template <class T>
std::optional<T> ParseInteger(std::string_view str) {
    std::string_view s = TrimAscii(str);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            return std::nullopt;
        }
    }
    T value{};
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) {
        return std::nullopt;
    }
    return value;
}

constexpr SymmetricCipher::Spec DesEcb{SymmetricCipher::Algorithm::Des, SymmetricCipher::Mode::Ecb,
                                       SymmetricCipher::Padding::Pkcs7};
constexpr SymmetricCipher::Spec AesCbc{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Cbc,
                                       SymmetricCipher::Padding::Pkcs7};

std::string DigestHex(const char* name, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    KorvFramework::Utility::LoadCryptoProviders();
    EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
    if (md == nullptr) {
        throw std::runtime_error(std::string("digest not available: ") + name);
    }
    const int ok = EVP_Digest(data.data(), data.size(), digest.data(), &length, md, nullptr);
    EVP_MD_free(md);
    if (ok != 1) {
        throw std::runtime_error(std::string("digest failed: ") + name);
    }
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(digest.data()), length), false);
}

} // namespace

int32_t StringExtension::ToInt(std::string_view str) {
    return ParseInteger<int32_t>(str).value_or(std::numeric_limits<int32_t>::min());
}

int64_t StringExtension::ToLong(std::string_view str, int64_t defaultValue) {
    return ParseInteger<int64_t>(str).value_or(defaultValue);
}

bool StringExtension::ToBool(std::string_view str) {
    const auto value = ParseInteger<int32_t>(str);
    return value.has_value() && *value > 0;
}

long double StringExtension::ToDecimal(std::string_view str) {
    std::string_view s = TrimAscii(str);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    long double value = 0;
    bool anyDigit = false;
    size_t i = 0;
    for (; i < s.size() && s[i] != '.'; ++i) {
        if (s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i] - '0');
            anyDigit = true;
        } else if (s[i] == ',' && anyDigit) {
            continue;
        } else {
            return DecimalMinValue;
        }
    }
    if (i < s.size()) {
        long double scale = 1;
        for (++i; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') {
                return DecimalMinValue;
            }
            scale /= 10;
            value += (s[i] - '0') * scale;
            anyDigit = true;
        }
    }
    if (!anyDigit || value > -DecimalMinValue) {
        return DecimalMinValue;
    }
    return negative ? -value : value;
}

std::string StringExtension::TrimSpace(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    for (const char c : str) {
        if (c == ' ') {
            out += "\xC2\xA0";
        } else {
            out += c;
        }
    }
    return out;
}

std::string StringExtension::TrimNull(std::optional<std::string_view> text) {
    return text ? std::string(*text) : std::string();
}

bool StringExtension::IsNotEmpty(std::optional<std::string_view> text) {
    return text.has_value() && !text->empty();
}

std::vector<uint8_t> StringExtension::GetBytes(std::string_view text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string StringExtension::ToHex(std::string_view text) {
    return Hex::Encode(text, true);
}

std::string StringExtension::FromHex(std::string_view hex) {
    return Hex::Decode(hex);
}

std::string StringExtension::NumToChinese(std::optional<std::string_view> str) {
    static constexpr std::array<std::string_view, 10> Digits{"零", "一", "二", "三", "四",
                                                             "五", "六", "七", "八", "九"};
    static constexpr std::array<std::string_view, 4> PlaceUnits{"", "十", "百", "千"};
    static constexpr std::array<std::string_view, 4> GroupUnits{"", "万", "亿", "万亿"};
    static constexpr std::string_view Zero = "零";

    if (!str || str->empty()) {
        return std::string(Zero);
    }
    const std::string_view digits = *str;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            throw std::invalid_argument("NumToChinese: not a decimal digit text");
        }
    }
    const size_t groupCount = (digits.size() + 3) / 4;
    if (groupCount > GroupUnits.size()) {
        throw std::invalid_argument("NumToChinese: at most 16 digits");
    }
    auto endsWithZero = [](const std::string& s) { return s.ends_with(Zero); };

    std::string result;
    size_t groupStart = 0;
    size_t groupLength = digits.size() - (groupCount - 1) * 4;
    for (size_t g = 0; g < groupCount; ++g) {
        const std::string_view group = digits.substr(groupStart, groupLength);
        bool groupNonZero = false;
        for (size_t j = 0; j < group.size(); ++j) {
            const int digit = group[j] - '0';
            const size_t place = group.size() - 1 - j;
            groupNonZero = groupNonZero || digit != 0;
            if (digit == 1 && place == 1 && (result.empty() || endsWithZero(result))) {
                result += PlaceUnits[1];
            } else if (digit == 0) {
                if (j + 1 < group.size() && group[j + 1] > '0' && !endsWithZero(result)) {
                    result += Zero;
                }
            } else {
                result += Digits[digit];
                result += PlaceUnits[place];
            }
        }
        if (g == 0 || groupNonZero) {
            result += GroupUnits[groupCount - 1 - g];
        }
        groupStart += groupLength;
        groupLength = 4;
    }
    // All digits zero: the walk above writes nothing, but the numeral is still zero.
    return result.empty() ? std::string(Zero) : result;
}

std::string StringExtension::GenerateMD5(std::optional<std::string_view> content) {
    if (!content || content->empty()) {
        return {};
    }
    return DigestHex("MD5", *content);
}

std::string StringExtension::HmacSHA256(std::string_view value, std::string_view salt) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int length = 0;
    static const unsigned char EmptyKey = 0;
    const auto* key = salt.empty() ? &EmptyKey : reinterpret_cast<const unsigned char*>(salt.data());
    KorvFramework::Utility::LoadCryptoProviders();
    if (HMAC(EVP_sha256(), key, static_cast<int>(salt.size()),
             reinterpret_cast<const unsigned char*>(value.data()), value.size(), mac.data(),
             &length) == nullptr) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return Hex::Encode(std::string_view(reinterpret_cast<const char*>(mac.data()), length), false);
}

std::string StringExtension::Sha256Hex(std::string_view value) {
    return DigestHex("SHA256", value);
}

std::string StringExtension::AesEncrypt(std::string_view toEncrypt, std::string_view key,
                                        std::string_view iv) {
    thread_local std::string cipherBytes;
    SymmetricCipher::EncryptTo(AesCbc, key, iv, toEncrypt, cipherBytes);
    return Base64::Encode(cipherBytes);
}

std::string StringExtension::AesDecrypt(std::string_view toDecrypt, std::string_view key,
                                        std::string_view iv) {
    thread_local std::string cipherBytes;
    cipherBytes.clear();
    Base64::DecodeTo(toDecrypt, cipherBytes);
    return SymmetricCipher::Decrypt(AesCbc, key, iv, cipherBytes);
}

std::string StringExtension::DesEncode(std::string_view text, std::string_view key) {
    thread_local std::string cipherBytes;
    SymmetricCipher::EncryptTo(DesEcb, key, {}, text, cipherBytes);
    return Base64::Encode(cipherBytes);
}

std::string StringExtension::DesDecode(std::string_view base64, std::string_view key) {
    thread_local std::string cipherBytes;
    cipherBytes.clear();
    Base64::DecodeTo(base64, cipherBytes);
    return SymmetricCipher::Decrypt(DesEcb, key, {}, cipherBytes);
}

std::string StringExtension::GenerateRandomKey() {
    std::array<unsigned char, 8> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace KorvFramework::Extensions
