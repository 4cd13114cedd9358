/*
 * Checks the text encoding used for socket payloads: DES-ECB with PKCS7 padding, then Base64, then
 * upper-case hex, and the same steps backwards for decoding. One known cipher block ties it to the
 * standard, and round trips cover the rest. The other tests look at sizes against the frame limit,
 * at malformed input for the separate decoding steps, at the key length and at appending to
 * existing text.
 */
#include "framework/net/socket/codec/PayloadCodec.h"

#include "framework/net/socket/codec/FrameCodec.h"
#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/Hex.h"
#include "framework/util/StringExtension.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Socket::FrameCodec;
using KorvFramework::Socket::PayloadCodec;
using KorvFramework::Utility::Base64;
using KorvFramework::Utility::DecodeError;
using KorvFramework::Utility::Hex;

namespace {

// Both keys have exactly eight bytes, the only length the codec takes.
const std::string TestKey = "t3stK3y!";
const std::string OtherKey = "0therKey";

} // namespace

TEST(SocketPayloadCodec, KnownAnswerAndRoundTrip) {
    // DES-ECB of "Now is t" under 0123456789ABCDEF (FIPS 81) is 3FA40E8A984D4815; the
    // second block is the PKCS7 padding block, checked through the round trip below.
    const std::string key("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    const std::string payload = PayloadCodec::Encode("Now is t", key);
    const std::string cipher = Base64::Decode(Hex::Decode(payload));
    // Eight bytes of text fill a block, so the padding adds a whole second one.
    ASSERT_EQ(cipher.size(), 16u);
    EXPECT_EQ(Hex::Encode(cipher.substr(0, 8)), "3FA40E8A984D4815");

    for (const std::string& text :
         std::vector<std::string>{"{}", "{\"type\":\"handshake\"}", "猫咪开箱 ✓", std::string(6143, 'x')}) {
        const std::string encoded = PayloadCodec::Encode(text, TestKey);
        EXPECT_EQ(encoded, StringExtension::ToHex(StringExtension::DesEncode(text, TestKey)));
        EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(encoded.size(), PayloadCodec::EncodedLength(text.size()));
        EXPECT_EQ(PayloadCodec::Decode(encoded, TestKey), text);
        // Encoding gives upper-case hex, but decoding must take either case.
        std::string lower = encoded;
        for (auto& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(PayloadCodec::Decode(lower, TestKey), text);
    }
}

TEST(SocketPayloadCodec, LongestTextThatFitsOneFrame) {
    // 6143 bytes are padded to 6144, become 8192 in Base64 and 16384 in hex, exactly one full
    // frame. One more byte pads to 6152, then 8204 and 16408; Encode still returns that, and the
    // limit is left to the framing.
    EXPECT_EQ(PayloadCodec::Encode(std::string(6143, 'a'), TestKey).size(), FrameCodec::MaxPayload);
    EXPECT_EQ(PayloadCodec::Encode(std::string(6144, 'a'), TestKey).size(), 16408u);
    EXPECT_EQ(PayloadCodec::EncodedLength(0), 24u);
}

TEST(SocketPayloadCodec, MalformedPayloadsThrowDecodeError) {
    // Twelve bytes, so two blocks once padded; the case that cuts off the last block depends on
    // this.
    const std::string good = PayloadCodec::Encode("{\"type\":\"x\"}", TestKey);
    // 0xC3 opens a two-byte UTF-8 sequence that 0x28 cannot continue, so decryption and padding
    // succeed and only the text check fails.
    const std::string notUtf8 = PayloadCodec::Encode(std::string("\xC3\x28", 2), TestKey);
    // The cases fail at different steps, yet callers see the same DecodeError. With the last block
    // cut off, the remaining text ends in a colon, 58, which is no valid padding length for 8-byte
    // blocks.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"odd hex length", good.substr(1)},
        {"not hex", "ZZ" + good.substr(2)},
        {"hex but not base64", Hex::Encode("!!!!")},
        {"base64 of a partial block", Hex::Encode(Base64::Encode("12345"))},
        {"base64 of nothing", ""},
        // ECB: keeping only the first block leaves text bytes where the padding should be.
        {"last block cut off", Hex::Encode(Base64::Encode(Base64::Decode(Hex::Decode(good)).substr(0, 8)))},
        {"not text after decryption", notUtf8},
    };
    for (const auto& [name, payload] : cases) {
        EXPECT_THROW(PayloadCodec::Decode(payload, TestKey), DecodeError) << name;
    }
    // A wrong key almost always leaves a bad padding; this pair is known to.
    EXPECT_THROW(PayloadCodec::Decode(good, OtherKey), DecodeError);
}

TEST(SocketPayloadCodec, KeyMustBeEightBytes) {
    // A short key is refused and not filled up, and a long one is not cut.
    EXPECT_THROW(PayloadCodec::Encode("{}", "short"), std::invalid_argument);
    EXPECT_THROW(PayloadCodec::Decode("00", "far too long"), std::invalid_argument);
}

TEST(SocketPayloadCodec, AppendsToExistingText) {
    std::string out = "prefix";
    PayloadCodec::EncodeTo("{}", TestKey, out);
    EXPECT_EQ(out, "prefix" + PayloadCodec::Encode("{}", TestKey));
    std::string text = "[";
    // Skips the six letters of the prefix; the decoded text must land behind the bracket already
    // there.
    PayloadCodec::DecodeTo(out.substr(6), TestKey, text);
    EXPECT_EQ(text, "[{}");
}
