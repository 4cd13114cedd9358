// Feeds arbitrary bytes to every decoder of outside input in the utilities. The only
// acceptable failure is DecodeError; anything else (a crash, another exception, a
// sanitizer report) is a defect.
#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/Hex.h"
#include "framework/util/StringExtension.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Utility::Base64;
using KorvFramework::Utility::DecodeError;
using KorvFramework::Utility::Hex;

namespace {

constexpr std::string_view DesKey = "fuzzkey!";
constexpr std::string_view AesKey = "0123456789abcdef";
constexpr std::string_view AesIv = "fedcba9876543210";

template <class F>
void ExpectOnlyDecodeError(F&& decode) {
    try {
        decode();
    } catch (const DecodeError&) {
    }
}

// A decoded result must encode back to a text the decoder accepts again with the same bytes.
void CheckRoundTrip(const std::string& bytes) {
    if (Base64::Decode(Base64::Encode(bytes)) != bytes || Hex::Decode(Hex::Encode(bytes)) != bytes) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    ExpectOnlyDecodeError([&] { CheckRoundTrip(StringExtension::FromHex(input)); });
    ExpectOnlyDecodeError([&] { CheckRoundTrip(Base64::Decode(input)); });
    ExpectOnlyDecodeError([&] { StringExtension::DesDecode(input, DesKey); });
    ExpectOnlyDecodeError([&] { StringExtension::AesDecrypt(input, AesKey, AesIv); });

    // The socket payload path: hexadecimal of Base64 of DES.
    ExpectOnlyDecodeError([&] { StringExtension::DesDecode(StringExtension::FromHex(input), DesKey); });

    // Raw bytes as cipher text (Base64 framing valid by construction).
    const std::string framed = Base64::Encode(input);
    ExpectOnlyDecodeError([&] { StringExtension::DesDecode(framed, DesKey); });
    ExpectOnlyDecodeError([&] { StringExtension::AesDecrypt(framed, AesKey, AesIv); });
    return 0;
}
