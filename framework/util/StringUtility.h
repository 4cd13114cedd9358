#pragma once

#include <string>
#include <string_view>

namespace KorvFramework::Utility {

class StringUtility {
public:
    StringUtility() = delete;

    // `strLength` distinct decimal digits in random order; std::invalid_argument above 10.
    // Zero or less gives "".
    static std::string GetRandomString(int strLength);

    // `strlength` random characters of the GB2312 Chinese area (lead byte 0xB0-0xD7, trail
    // byte 0xA1-0xFE), as UTF-8. A drawn code that GB2312 leaves unassigned is drawn again.
    static std::string GetRandomChinese(int strlength);

    // AES-ECB with PKCS7 under the key's bytes (16, 24 or 32), Base64; "" for an empty input.
    static std::string AesEncrypt(std::string_view str, std::string_view key);

    // Converts GB2312 bytes to UTF-8; throws DecodeError for bytes that are not GB2312.
    static std::string Gb2312ToUtf8(std::string_view gb2312);
};

} // namespace KorvFramework::Utility
