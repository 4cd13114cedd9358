#pragma once

#include <cstddef>
#include <string>

namespace KestroCatServer {

// Identifiers and tokens from the cryptographic random source.
class RandomToken {
public:
    RandomToken() = delete;

    // `bytes` random bytes as lowercase hexadecimal (2 * bytes characters).
    static std::string Hex(size_t bytes);
};

} // namespace KestroCatServer
