/*
 * Checks the Base64 and hex codecs in both directions against known pairs, round trips and
 * malformed text. Decoding is strict: bad input ends in a DecodeError and not in a partial or
 * repaired result. The hex tests go mostly through StringExtension, and text is treated as raw
 * bytes throughout.
 */
#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/Hex.h"
#include "framework/util/StringExtension.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Utility::Base64;
using KorvFramework::Utility::DecodeError;
using KorvFramework::Utility::Hex;

TEST(UtilBase64, Rfc4648VectorsBothWays) {
    const std::vector<std::pair<std::string, std::string>> vectors{{"", ""},
                                                                   {"f", "Zg=="},
                                                                   {"fo", "Zm8="},
                                                                   {"foo", "Zm9v"},
                                                                   {"foob", "Zm9vYg=="},
                                                                   {"fooba", "Zm9vYmE="},
                                                                   {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), plain) << encoded;
    }
}

TEST(UtilBase64, AllByteValuesRoundTrip) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    // The lengths run 0, 37, 74 up to 222. As 37 % 3 is 1, they pass through all three remainders
    // and so through zero, one and two pad characters.
    for (size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string part = bytes.substr(0, length);
        EXPECT_EQ(Base64::Decode(Base64::Encode(part)), part);
    }
    // The bits split into 62, 63 and 60, which reaches the last two characters of the alphabet, +
    // and /.
    EXPECT_EQ(Base64::Encode("\xFB\xFF"), "+/8=");
}

TEST(UtilBase64, RejectsMalformedText) {
    // Several entries are four bytes long, so a length check alone would let them through. The one
    // with a zero byte needs its explicit length, or the string would end after Zm.
    const std::vector<std::string> bad{
        "Zg",       // missing padding
        "Zg=",      // length not a multiple of 4
        "Zm9v\n",   // whitespace
        "Zm 9",     // space
        "Z===",     // three pad characters
        "=Zm9",     // padding first
        "Zg==Zg==", // padding in the middle
        "Zm=v",     // padding followed by data
        "Zm9-",     // URL alphabet is not accepted
        std::string("Zm\0v", 4),
        "\xC3\xA9\xC3\xA9", // non-ASCII
    };
    for (const auto& text : bad) {
        EXPECT_THROW(Base64::Decode(text), DecodeError) << text;
    }
}

TEST(UtilBase64, DecodeToLeavesExistingContentOnError) {
    std::string out = "kept";
    // The first group is valid, so a decoder that appended as it went would leave keptfoo behind.
    EXPECT_THROW(Base64::DecodeTo("Zm9v!!!!", out), DecodeError);
    EXPECT_EQ(out, "kept");
    Base64::DecodeTo("Zm9v", out);
    EXPECT_EQ(out, "keptfoo");
}

TEST(UtilHex, ToHexAndFromHex) {
    EXPECT_EQ(StringExtension::ToHex("abc"), "616263");
    EXPECT_EQ(StringExtension::FromHex("616263"), "abc");
    EXPECT_EQ(StringExtension::ToHex(""), "");
    EXPECT_EQ(StringExtension::FromHex(""), "");
    // Encoding writes upper case by default, while decoding takes either case, even mixed.
    EXPECT_EQ(StringExtension::ToHex(std::string("\x00\xff\x7f", 3)), "00FF7F");
    EXPECT_EQ(StringExtension::FromHex("00fF7f"), std::string("\x00\xff\x7f", 3));
    // Chinese text: its UTF-8 bytes.
    EXPECT_EQ(StringExtension::ToHex("猫"), "E78CAB");
    EXPECT_EQ(StringExtension::FromHex("e78cab"), "猫");
    EXPECT_EQ(Hex::Encode("\xAB", false), "ab");
}

TEST(UtilHex, RejectsOddLengthAndNonDigits) {
    // 0x61 has an even length and fails on the x, so a prefix is not skipped. The byte C3 may be
    // negative as a plain char, which matters to a lookup by character.
    for (const std::string bad : {"6", "616", "6g", "zz", "61 62", "0x61", "6\xC3"}) {
        EXPECT_THROW(StringExtension::FromHex(bad), DecodeError) << bad;
    }
}
