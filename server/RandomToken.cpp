/*
 * Draws bytes from OpenSSL's generator and spells each as two digits; when the draw fails it
 * throws, so no unfilled buffer becomes a token.
 */
#include "server/RandomToken.h"

#include "framework/util/SymmetricCipher.h"

#include <stdexcept>
#include <vector>

#include <openssl/rand.h>

namespace KestroCatServer {

std::string RandomToken::Hex(size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
    KorvFramework::Utility::LoadCryptoProviders();
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("random source failed");
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (unsigned char b : buffer) {
        // High four bits first: 0x3F becomes "3f".
        text.push_back(Digits[b >> 4]);
        text.push_back(Digits[b & 0x0F]);
    }
    return text;
}

} // namespace KestroCatServer
