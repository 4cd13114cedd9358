#pragma once

#include <string>
#include <string_view>

namespace KorvFramework::Utility {

// Block ciphers over OpenSSL 3 EVP. Keys and vectors are raw bytes. Each thread keeps its
// own cipher contexts, so repeated calls with the same key do not reallocate them.
//
// Encryption with a wrong key or vector length throws std::invalid_argument. Decryption of
// a text that is not a whole number of blocks or has wrong padding throws DecodeError.
// DES needs OpenSSL's "legacy" provider; it is loaded once, together with "default", and a
// failure to load it throws std::runtime_error.
class SymmetricCipher {
public:
    enum class Algorithm { Des, Aes };
    enum class Mode { Ecb, Cbc };
    enum class Padding { Pkcs7, None };

    struct Spec {
        Algorithm algorithm = Algorithm::Aes;
        Mode mode = Mode::Cbc;
        Padding padding = Padding::Pkcs7;
    };

    SymmetricCipher() = delete;

    static std::string Encrypt(const Spec& spec, std::string_view key, std::string_view iv,
                               std::string_view plain);
    static std::string Decrypt(const Spec& spec, std::string_view key, std::string_view iv,
                               std::string_view cipherText);

    // Writes into `out` (replacing its contents), so a caller can reuse one buffer.
    static void EncryptTo(const Spec& spec, std::string_view key, std::string_view iv, std::string_view plain,
                          std::string& out);
    static void DecryptTo(const Spec& spec, std::string_view key, std::string_view iv,
                          std::string_view cipherText, std::string& out);

    // Loads the "legacy" and "default" providers once; safe from any thread.
    static void EnsureLegacyProvider();
};

// Loads OpenSSL's "legacy" (for DES) and "default" providers for the process once, and returns
// when that is done; any thread, never throws (a failure is EnsureLegacyProvider's to report).
// Every fetch of an OpenSSL algorithm (a cipher, a digest, the random generator) must come after
// it: while one thread loads a provider, the default one no longer loads by itself, and what
// another thread fetches meanwhile is not found ("digest not available").
void LoadCryptoProviders() noexcept;

} // namespace KorvFramework::Utility
