/*
 * Checks the digests, HMAC, AES, DES and random keys against published vectors and by round trips.
 * Raw cipher specs without padding serve as the reference: they give the bare blocks, and they let
 * a test look at the padding that the text helpers add before encoding to Base64. Wrong key
 * lengths must raise invalid_argument, while damaged cipher text must raise DecodeError. The last
 * part covers threads, first with a key for each thread and then in new processes where several
 * threads use OpenSSL for the first time at once.
 */
#include "framework/util/Base64.h"
#include "framework/util/DecodeError.h"
#include "framework/util/Hex.h"
#include "framework/util/StringExtension.h"
#include "framework/util/StringUtility.h"
#include "framework/util/SymmetricCipher.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Extensions::StringExtension;
using KorvFramework::Utility::Base64;
using KorvFramework::Utility::DecodeError;
using KorvFramework::Utility::Hex;
using KorvFramework::Utility::StringUtility;
using KorvFramework::Utility::SymmetricCipher;

namespace {

// Also builds the constants below, so it runs during static initialisation, before any test has
// started.
std::string Bytes(std::string_view hex) {
    return Hex::Decode(hex);
}

// Without padding the input must be a whole number of blocks. In return the output has exactly the
// input's length, and decrypting leaves the padding bytes in view.
constexpr SymmetricCipher::Spec AesCbcRaw{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Cbc,
                                          SymmetricCipher::Padding::None};
constexpr SymmetricCipher::Spec AesEcbRaw{SymmetricCipher::Algorithm::Aes, SymmetricCipher::Mode::Ecb,
                                          SymmetricCipher::Padding::None};
constexpr SymmetricCipher::Spec DesEcbRaw{SymmetricCipher::Algorithm::Des, SymmetricCipher::Mode::Ecb,
                                          SymmetricCipher::Padding::None};

// NIST SP 800-38A, appendix F: AES-128 key, CBC vector and the four plain text blocks.
const std::string NistKey = Bytes("2b7e151628aed2a6abf7158809cf4f3c");
const std::string NistIv = Bytes("000102030405060708090a0b0c0d0e0f");
// Four blocks of 16 bytes, 64 in all. The whole blocks matter to the tests that expect a separate
// block of padding after them.
const std::string NistPlain = Bytes("6bc1bee22e409f96e93d7e117393172a"
                                    "ae2d8a571e03ac9c9eb76fac45af8e51"
                                    "30c81c46a35ce411e5fbc1191a0a52ef"
                                    "f69f2445df4f9b17ad2b417be66c3710");

} // namespace

TEST(UtilMd5, Rfc1321Suite) {
    const std::vector<std::pair<std::string, std::string>> suite{
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The published suite also has the empty string, which is left out here because GenerateMD5
    // treats it differently, as the next test shows.
    for (const auto& [input, digest] : suite) {
        EXPECT_EQ(StringExtension::GenerateMD5(input), digest) << input;
    }
}

TEST(UtilMd5, NoneOrEmptyGivesEmptyText) {
    // Empty input gives empty text and not the digest of zero bytes. Sha256Hex differs: it does
    // hash the empty string.
    EXPECT_EQ(StringExtension::GenerateMD5(""), "");
    EXPECT_EQ(StringExtension::GenerateMD5(std::nullopt), "");
}

TEST(UtilSha256, PublishedDigests) {
    EXPECT_EQ(StringExtension::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(StringExtension::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(UtilHmacSha256, Rfc4231TestCases) {
    struct Case {
        std::string key, data, mac;
    };
    // At 131 bytes the key is longer than SHA-256's block of 64, so HMAC has to hash it down
    // before use.
    const std::string key131(131, '\xaa');
    const std::vector<Case> cases{
        {std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {Bytes("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {key131, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {key131,
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
         "to be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // The data goes first and the key second, the other way round from the order in the table.
        EXPECT_EQ(StringExtension::HmacSHA256(cases[i].data, cases[i].key), cases[i].mac) << "case " << i;
    }
}

TEST(UtilAes, NistCbcAes128Vector) {
    const std::string expected = Bytes("7649abac8119b246cee98e9b12e9197d"
                                       "5086cb9b507219ee95db113a917678b2"
                                       "73bed6b8e3c1743b7116e69e22229516"
                                       "3ff1caa1681fac09120eca307586e1a7");
    EXPECT_EQ(SymmetricCipher::Encrypt(AesCbcRaw, NistKey, NistIv, NistPlain), expected);
    EXPECT_EQ(SymmetricCipher::Decrypt(AesCbcRaw, NistKey, NistIv, expected), NistPlain);

    // The padded form: the same four blocks, then one block of padding.
    const std::string padded = Base64::Decode(StringExtension::AesEncrypt(NistPlain, NistKey, NistIv));
    // The text already fills four blocks, yet padding is always added, so a fifth block follows:
    // 64 + 16 = 80 bytes.
    ASSERT_EQ(padded.size(), 80u);
    EXPECT_EQ(padded.substr(0, 64), expected);
    // In CBC each block is chained to the cipher block before it. Bytes 48 to 63 therefore serve
    // as the vector that decrypts the last block, 64 to 79, on its own.
    const std::string lastBlock =
        SymmetricCipher::Decrypt(AesCbcRaw, NistKey, padded.substr(48, 16), padded.substr(64));
    // The padding repeats its own length in each byte: 16 bytes of value 16.
    EXPECT_EQ(lastBlock, std::string(16, '\x10'));
    EXPECT_EQ(StringExtension::AesDecrypt(Base64::Encode(padded), NistKey, NistIv), NistPlain);
}

TEST(UtilAes, NistEcbAes128VectorAndPaddedEcb) {
    const std::string expected = Bytes("3ad77bb40d7a3660a89ecaf32466ef97"
                                       "f5d3d58503b9699de785895a96fdbaaf"
                                       "43b1cd7f598ece23881b00e3ed030688"
                                       "7b0c785e27e8ad3f8223207104725dd4");
    // ECB chains nothing, so the vector is left empty.
    EXPECT_EQ(SymmetricCipher::Encrypt(AesEcbRaw, NistKey, {}, NistPlain), expected);
    const std::string padded = Base64::Decode(StringUtility::AesEncrypt(NistPlain, NistKey));
    ASSERT_EQ(padded.size(), 80u);
    EXPECT_EQ(padded.substr(0, 64), expected);
    // This helper gives empty text for empty input. The one in StringExtension encrypts it to a
    // full block of padding, as the length 0 in the next test shows.
    EXPECT_EQ(StringUtility::AesEncrypt("", NistKey), "");
}

TEST(UtilAes, PaddingLengthsAndKeySizes) {
    const std::string iv = "0123456789abcdef";
    for (const std::string key :
         {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
        // The lengths sit on both sides of a block edge, where the amount of padding changes.
        for (size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
            const std::string plain(length, 'x');
            const std::string cipher = StringExtension::AesEncrypt(plain, key, iv);
            // The padded size is the next multiple of 16 above the length: 15 gives 16, 16 gives
            // 32 and 100 gives 112.
            EXPECT_EQ(Base64::Decode(cipher).size(), (length / 16 + 1) * 16);
            EXPECT_EQ(StringExtension::AesDecrypt(cipher, key, iv), plain);
        }
    }
    // A 24-byte key means AES-192: it must differ from AES-128 under the key's first half.
    EXPECT_NE(StringExtension::AesEncrypt("x", "0123456789abcdef01234567", iv),
              StringExtension::AesEncrypt("x", "0123456789abcdef", iv));
}

TEST(UtilAes, WrongKeyOrVectorLengthIsAClearError) {
    EXPECT_THROW(StringExtension::AesEncrypt("x", "short", "0123456789abcdef"), std::invalid_argument);
    EXPECT_THROW(StringExtension::AesEncrypt("x", "0123456789abcdef", "short"), std::invalid_argument);
    // One character short of 16, so nearly right lengths are refused too and not filled up.
    EXPECT_THROW(StringUtility::AesEncrypt("x", "0123456789abcde"), std::invalid_argument);
    try {
        StringExtension::AesEncrypt("x", "0123456789", "0123456789abcdef");
        // Reached only if nothing was thrown; without it a call that accepts the 10-byte key would
        // pass unnoticed.
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The message has to name the accepted lengths, so that a caller can see from it what is
        // wrong with the key.
        EXPECT_NE(std::string(e.what()).find("16, 24 or 32"), std::string::npos) << e.what();
    }
}

TEST(UtilAes, DecryptRejectsDamagedCipherText) {
    const std::string key = "0123456789abcdef", iv = "fedcba9876543210";
    const std::string good = Base64::Decode(StringExtension::AesEncrypt("hello world", key, iv));
    std::string badPadding = good;
    // The 11 bytes of text make a single block, so changing its last byte scrambles all of the
    // decrypted block, padding included. Key, vector and text are fixed, so the outcome is the
    // same on each run.
    badPadding.back() ^= 0x5a;
    const std::vector<std::string> bad{
        "not base64!", Base64::Encode(good.substr(0, 15)), // partial block
        Base64::Encode(""),                                // no block at all
        Base64::Encode(badPadding),                        // padding destroyed
    };
    for (const auto& text : bad) {
        EXPECT_THROW(StringExtension::AesDecrypt(text, key, iv), DecodeError) << text;
    }
}

TEST(UtilDes, PublishedVectorAndPkcs7Framing) {
    const std::string key = Bytes("133457799BBCDFF1");
    const std::string plain = Bytes("0123456789ABCDEF");
    // Hex::Encode writes capitals, unlike the digest helpers, whose results are in lower case.
    EXPECT_EQ(Hex::Encode(SymmetricCipher::Encrypt(DesEcbRaw, key, {}, plain)), "85E813540F0AB405");
    EXPECT_EQ(SymmetricCipher::Decrypt(DesEcbRaw, key, {}, Bytes("85E813540F0AB405")), plain);

    const std::string padded = Base64::Decode(StringExtension::DesEncode(plain, key));
    // DES works in blocks of 8 bytes, so a full block of text is followed by a full block of
    // padding.
    ASSERT_EQ(padded.size(), 16u);
    EXPECT_EQ(Hex::Encode(padded.substr(0, 8)), "85E813540F0AB405");
    // ECB blocks stand alone, so the second one can be decrypted without the first. It holds eight
    // bytes of value 8.
    EXPECT_EQ(SymmetricCipher::Decrypt(DesEcbRaw, key, {}, padded.substr(8)), std::string(8, '\x08'));
}

TEST(UtilDes, RoundTripsUtf8JsonUnderTextKey) {
    const std::string key = "Ab3$xY9!";
    for (const std::string& text : std::vector<std::string>{
             "", "{}", "{\"type\":\"openBox\",\"from\":\"猫\"}", std::string(1000, 'q')}) {
        const std::string encoded = StringExtension::DesEncode(text, key);
        // Sizes are counted in UTF-8 bytes, not characters: empty text gives 8 bytes, and 1000
        // bytes give (125 + 1) * 8 = 1008.
        EXPECT_EQ(Base64::Decode(encoded).size(), (text.size() / 8 + 1) * 8);
        EXPECT_EQ(StringExtension::DesDecode(encoded, key), text);
    }
}

TEST(UtilDes, KeyMustBeEightBytes) {
    // The last key has three characters but nine bytes in UTF-8, so a check that counted
    // characters would report the wrong length.
    for (const std::string key : {"", "1234567", "123456789", "猫猫猫"}) {
        EXPECT_THROW(StringExtension::DesEncode("x", key), std::invalid_argument) << key;
        // The text decodes to exactly 8 bytes, one whole block, so it is the key that gets refused
        // and not the input.
        EXPECT_THROW(StringExtension::DesDecode("AAAAAAAAAAA=", key), std::invalid_argument) << key;
    }
}

TEST(UtilDes, DecodeRejectsDamagedInputAndStaysUsable) {
    const std::string key = "k3yK3y!!";
    const std::string good = StringExtension::DesEncode("payload", key);
    std::string raw = Base64::Decode(good);
    // The seven letters and one byte of padding fill a single block, so flipping one bit of the
    // cipher text spoils the whole block when it is decrypted.
    raw.back() ^= 0x01;
    // In order: not Base64, seven bytes instead of a whole block, no block at all, and destroyed
    // padding. Empty text is an error here because even an empty message encodes to one block.
    const std::vector<std::string> bad{"@@@@", Base64::Encode(raw.substr(0, 7)), "", Base64::Encode(raw)};
    for (const auto& text : bad) {
        EXPECT_THROW(StringExtension::DesDecode(text, key), DecodeError) << text;
        // A failed decode must not leave the cached cipher context in a bad state.
        EXPECT_EQ(StringExtension::DesDecode(good, key), "payload");
    }
    // Wrong key: padding check fails (or, rarely, yields other bytes), never the plain text.
    try {
        EXPECT_NE(StringExtension::DesDecode(good, "otherkey"), "payload");
    } catch (const DecodeError&) {
    }
}

TEST(UtilDes, AlternatingKeysAndDirectionsUseTheRightKey) {
    const std::string a = StringExtension::DesEncode("same text", "keyAAAAA");
    const std::string b = StringExtension::DesEncode("same text", "keyBBBBB");
    EXPECT_NE(a, b);
    // Each call differs from the one before in key, direction or both, also across the turn of the
    // loop. A cipher context still set up for the previous call would give a wrong result.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(StringExtension::DesEncode("same text", "keyAAAAA"), a);
        EXPECT_EQ(StringExtension::DesDecode(b, "keyBBBBB"), "same text");
        EXPECT_EQ(StringExtension::DesDecode(a, "keyAAAAA"), "same text");
        EXPECT_EQ(StringExtension::DesEncode("same text", "keyBBBBB"), b);
    }
}

TEST(UtilDes, ThreadsEncodeIndependently) {
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            // Seven characters and one digit make the 8 bytes that DES needs, so the thread number
            // must stay below 10.
            const std::string key = "thread-" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                const std::string text = "message " + std::to_string(i);
                if (StringExtension::DesDecode(StringExtension::DesEncode(text, key), key) != text) {
                    // Each thread writes only its own element, and the vector is read after all
                    // threads have been joined, so no lock is needed.
                    ++failures[t];
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(UtilRandomKey, EightRandomBytesAsBase64) {
    std::set<std::string> keys;
    for (int i = 0; i < 50; ++i) {
        const std::string key = StringExtension::GenerateRandomKey();
        // Base64 turns 8 bytes into 12 characters, the last of them padding.
        ASSERT_EQ(key.size(), 12u);
        EXPECT_EQ(Base64::Decode(key).size(), 8u);
        keys.insert(key);
    }
    // All 50 keys must differ. A repeat among 64-bit random values is so unlikely that it would
    // point to a generator that isn't random.
    EXPECT_EQ(keys.size(), 50u);
}

namespace {

// In a fresh process the first DES use loads OpenSSL's providers while four other threads take
// digests and HMACs and one encrypts with AES; exits 0 when nothing failed to find its algorithm.
[[noreturn]] void CryptoOnOtherThreadsWhileTheProvidersLoad() {
    std::atomic<bool> go{false};
    std::atomic<int> failures{0};
    // Wraps a task so that it waits for the start signal and counts an exception as a failure. An
    // exception leaving a thread would end the process through terminate. The flags are held by
    // reference, which works because all threads are joined before this function ends.
    auto guarded = [&](auto work) {
        return [&, work] {
            while (!go) {
                std::this_thread::yield();
            }
            try {
                work();
            } catch (const std::exception&) {
                ++failures;
            }
        };
    };
    // Key and text are exactly 8 bytes each; without padding any other text length would fail for
    // a reason that has nothing to do with the threads.
    auto des = [] { SymmetricCipher::Encrypt(DesEcbRaw, "12345678", {}, "8 bytes!"); };
    auto aes = [] {
        SymmetricCipher::Encrypt(AesCbcRaw, std::string(16, 'k'), std::string(16, 'v'), std::string(16, 'p'));
    };
    auto digests = [] {
        // Many rounds keep the digests running while the other threads make their first calls,
        // which widens the window for a clash.
        for (int k = 0; k < 200; ++k) {
            StringExtension::Sha256Hex("value");
            StringExtension::GenerateMD5("value");
            StringExtension::HmacSHA256("value", "salt");
        }
    };
    std::array<std::thread, 6> threads{std::thread(guarded(des)),     std::thread(guarded(aes)),
                                       std::thread(guarded(digests)), std::thread(guarded(digests)),
                                       std::thread(guarded(digests)), std::thread(guarded(digests))};
    // Released only once all six threads exist, so that their first calls fall as close together
    // as possible.
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    // The exit code is how the result gets back to the parent test, since the counter lives in the
    // child process alone.
    std::exit(failures == 0 ? 0 : 1);
}

} // namespace

// Each run is a process of its own (the death test's), so its first use of OpenSSL is the race:
// before the providers were loaded once for every caller, about half of such processes lost a
// digest ("digest not available: SHA256") to the thread loading them.
TEST(CryptoProvidersDeathTest, DigestsAndCiphersOnOtherThreadsWhileTheFirstDesUseLoadsTheProviders) {
    // This style starts the test program anew for each child instead of only forking it. A forked
    // child would inherit whatever OpenSSL had loaded in earlier tests, and there would be no
    // first use left to check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A clash depends on timing, so one good run proves little; all 25 processes must exit with 0.
    for (int run = 0; run < 25; ++run) {
        EXPECT_EXIT(CryptoOnOtherThreadsWhileTheProvidersLoad(), testing::ExitedWithCode(0), "")
            << "run " << run;
    }
}
