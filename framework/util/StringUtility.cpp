/*
 * Produces random digits and random Chinese characters, converts GB2312 text to UTF-8, and
 * encrypts text into Base64. Random Chinese is drawn as GB2312 byte pairs and goes through the
 * same conversion that callers can use directly. That conversion runs on one iconv descriptor per
 * thread, opened at first use and reset before each text.
 */
#include "framework/util/StringUtility.h"

#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/RandomUtility.h"
#include "framework/util/SymmetricCipher.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <stdexcept>

#include <iconv.h>

namespace KorvFramework::Utility {

namespace {

class Converter {
public:
    Converter() : _cd(iconv_open("UTF-8", "GB2312")) {
        if (_cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv has no GB2312 converter");
        }
    }
    ~Converter() { iconv_close(_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string Convert(std::string_view input) {
        // Puts the descriptor back into its initial state, since an earlier text may have ended in
        // an exception halfway through.
        iconv(_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out(input.size() * 2 + 4, '\0');
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        char* dst = out.data();
        size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv(_cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1)) {
                if (errno == E2BIG) {
                    // Resizing can move the buffer, so the write position is kept as an offset and
                    // rebuilt. iconv has already advanced `in` and `inLeft` past what it
                    // converted, and the loop goes on from there.
                    const size_t used = static_cast<size_t>(dst - out.data());
                    out.resize(out.size() * 2);
                    dst = out.data() + used;
                    outLeft = out.size() - used;
                    continue;
                }
                // A pair cut off at the end of the input lands here as well as an invalid one.
                // With 10 bytes of input and 4 left, the message says byte 6.
                throw DecodeError("not GB2312 text at byte " + std::to_string(input.size() - inLeft));
            }
        }
        out.resize(static_cast<size_t>(dst - out.data()));
        return out;
    }

private:
    iconv_t _cd;
};

Converter& ThreadConverter() {
    // A descriptor must not be used by two threads at once, hence one for each thread.
    thread_local Converter converter;
    return converter;
}

} // namespace

std::string StringUtility::GetRandomString(int strLength) {
    if (strLength > 10) {
        throw std::invalid_argument("GetRandomString: at most 10 distinct digits");
    }
    if (strLength <= 0) {
        return {};
    }
    std::array<char, 10> digits{};
    std::iota(digits.begin(), digits.end(), '0');
    // Taking the front of a shuffled set of all ten digits keeps them distinct. The first one can
    // be 0.
    std::shuffle(digits.begin(), digits.end(), RandomUtility::Generator());
    return std::string(digits.data(), static_cast<size_t>(strLength));
}

std::string StringUtility::GetRandomChinese(int strlength) {
    std::string out;
    for (int i = 0; i < strlength; ++i) {
        for (;;) {
            const int leadHigh = static_cast<int>(RandomUtility::NextInt(0xB, 0xD));
            const int leadLow = static_cast<int>(RandomUtility::NextInt(0, leadHigh == 0xD ? 6 : 15));
            const int trailHigh = static_cast<int>(RandomUtility::NextInt(0xA, 0xF));
            const int trailLow = static_cast<int>(
                RandomUtility::NextInt(trailHigh == 0xA ? 1 : 0, trailHigh == 0xF ? 14 : 15));
            // Each byte is joined from two four-bit halves: 0xB and 0x0 give 0xB0, 0xA and 0x1
            // give 0xA1.
            const char code[2] = {static_cast<char>(leadHigh << 4 | leadLow),
                                  static_cast<char>(trailHigh << 4 | trailLow)};
            try {
                out += Gb2312ToUtf8(std::string_view(code, 2));
                break;
            } catch (const DecodeError&) {
                // D7FA-D7FE are the only unassigned codes in this area.
            }
        }
    }
    return out;
}

std::string StringUtility::AesEncrypt(std::string_view str, std::string_view key) {
    // Returns before the key is looked at, so a wrong key length is reported only for a non-empty
    // text.
    if (str.empty()) {
        return {};
    }
    constexpr SymmetricCipher::Spec AesEcb{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Ecb,
                                           SymmetricCipher::Padding::Pkcs7};
    return Base64::Encode(SymmetricCipher::Encrypt(AesEcb, key, {}, str));
}

std::string StringUtility::Gb2312ToUtf8(std::string_view gb2312) {
    return ThreadConverter().Convert(gb2312);
}

} // namespace KorvFramework::Utility
