#pragma once

#include <string>
#include <string_view>

namespace KorvFramework::Utility {

// Hexadecimal text of bytes: two digits per byte.
class Hex {
public:
    Hex() = delete;

    static std::string Encode(std::string_view bytes, bool upperCase = true);
    static void EncodeTo(std::string_view bytes, std::string& out, bool upperCase = true);

    // Accepts digits of either case. Throws DecodeError for an odd length or a character
    // that is not a hexadecimal digit.
    static std::string Decode(std::string_view hex);
    static void DecodeTo(std::string_view hex, std::string& out);
};

} // namespace KorvFramework::Utility
