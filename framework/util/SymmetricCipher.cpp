/*
 * Encrypts and decrypts whole texts with DES or AES through OpenSSL's EVP interface. Encrypt and
 * Decrypt wrap EncryptTo and DecryptTo, which check lengths, get a ready context from Prepare,
 * then run one update and one final step into the caller's buffer. Prepare checks key and vector,
 * has the providers loaded, and only then asks ContextFor for a context, because a cipher must be
 * fetched after its provider is there. The providers are shared by the whole process, while
 * contexts and the keys they remember belong to one thread.
 */
#include "framework/util/SymmetricCipher.h"

#include "framework/util/DecodeError.h"

#include <array>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

namespace KorvFramework::Utility {

namespace {

// Takes the oldest entry of the thread's OpenSSL error queue and drops the rest, so that a later
// failure does not report a leftover of this one.
std::string OpenSslErrorText() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "unknown OpenSSL error";
    }
    std::array<char, 256> buffer{};
    ERR_error_string_n(code, buffer.data(), buffer.size());
    return buffer.data();
}

struct LegacyProviders {
    OSSL_PROVIDER* legacy = nullptr;
    OSSL_PROVIDER* defaults = nullptr;
    // Stays empty when both providers loaded. EnsureLegacyProvider throws this text, while
    // LoadCryptoProviders leaves it unread.
    std::string error;
};

// Loaded once for the process and never unloaded: cipher objects fetched from them live
// in per-thread caches until the threads end.
const LegacyProviders& Providers() {
    // The initialiser of a local static runs once even when several threads arrive together; the
    // others wait for it. A failure is stored in `error` and not tried again.
    static const LegacyProviders providers = [] {
        LegacyProviders p;
        p.legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        if (p.legacy == nullptr) {
            p.error = "cannot load the OpenSSL \"legacy\" provider needed for DES: " + OpenSslErrorText();
            return p;
        }
        // Loading any provider explicitly stops the default one from loading on its own.
        p.defaults = OSSL_PROVIDER_load(nullptr, "default");
        if (p.defaults == nullptr) {
            p.error = "cannot load the OpenSSL \"default\" provider: " + OpenSslErrorText();
        }
        return p;
    }();
    return providers;
}

// Checks the key length and picks the name: a 24-byte AES key in CBC mode gives "AES-192-CBC".
// ContextFor compares these names by address, so each one must keep coming from a single string
// literal.
const char* CipherName(const SymmetricCipher::Spec& spec, size_t keyLength) {
    if (spec.algorithm == SymmetricCipher::Algorithm::Des) {
        if (keyLength != 8) {
            throw std::invalid_argument("DES key must be 8 bytes, got " + std::to_string(keyLength));
        }
        return spec.mode == SymmetricCipher::Mode::Ecb ? "DES-ECB" : "DES-CBC";
    }
    const bool ecb = spec.mode == SymmetricCipher::Mode::Ecb;
    switch (keyLength) {
    case 16:
        return ecb ? "AES-128-ECB" : "AES-128-CBC";
    case 24:
        return ecb ? "AES-192-ECB" : "AES-192-CBC";
    case 32:
        return ecb ? "AES-256-ECB" : "AES-256-CBC";
    default:
        throw std::invalid_argument("AES key must be 16, 24 or 32 bytes, got " + std::to_string(keyLength));
    }
}

struct CipherDeleter {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One context per cipher name and direction on each thread. It remembers the key it was
// set up with, so the common case (same key every call) only resets the context.
struct CachedContext {
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx;
    std::string key;
    // True only while `ctx` is set up with `key`. Prepare clears it before changing the key and
    // after a failure, so a half-initialised context is never taken for a ready one.
    bool keyed = false;
};

struct ThreadCache {
    // CipherName has eight possible names, two for DES and six for AES. Each takes two
    // neighbouring slots, encryption at the even index and decryption after it, so a ninth name
    // needs larger arrays.
    std::array<CachedContext, 16> slots;
    std::array<const char*, 16> names{};
};

// Finds the pair of slots for `name`, or fills the first free pair for both directions at once.
// The reference stays valid until the thread ends.
CachedContext& ContextFor(const char* name, bool encrypt) {
    thread_local ThreadCache cache;
    size_t free = cache.slots.size();
    for (size_t i = 0; i < cache.slots.size(); i += 2) {
        if (cache.names[i] == name) {
            return cache.slots[i + (encrypt ? 0 : 1)];
        }
        if (cache.names[i] == nullptr && free == cache.slots.size()) {
            free = i;
        }
    }
    if (free == cache.slots.size()) {
        throw std::logic_error("cipher cache full");
    }
    for (size_t d = 0; d < 2; ++d) {
        CachedContext& slot = cache.slots[free + d];
        slot.cipher.reset(EVP_CIPHER_fetch(nullptr, name, nullptr));
        if (!slot.cipher) {
            const std::string error = OpenSslErrorText();
            cache.slots[free].cipher.reset();
            throw std::runtime_error(std::string("cannot fetch cipher ") + name + ": " + error);
        }
        slot.ctx.reset(EVP_CIPHER_CTX_new());
        if (!slot.ctx) {
            throw std::bad_alloc();
        }
    }
    // Set last, so a pair whose setup threw still counts as free and the next call fills it again.
    cache.names[free] = name;
    return cache.slots[free + (encrypt ? 0 : 1)];
}

EVP_CIPHER_CTX* Prepare(const SymmetricCipher::Spec& spec, std::string_view key, std::string_view iv,
                        bool encrypt) {
    const char* name = CipherName(spec, key.size());
    // Only CBC needs a vector of exactly one block; ECB uses none, so its length is not checked.
    if (spec.mode == SymmetricCipher::Mode::Cbc) {
        const size_t block = spec.algorithm == SymmetricCipher::Algorithm::Des ? 8 : 16;
        if (iv.size() != block) {
            throw std::invalid_argument(std::string(name) + " vector must be " + std::to_string(block) +
                                        " bytes, got " + std::to_string(iv.size()));
        }
    }
    if (spec.algorithm == SymmetricCipher::Algorithm::Des) {
        SymmetricCipher::EnsureLegacyProvider();
    } else {
        // A provider error is not raised here, because AES does not need the legacy provider. A
        // cipher that cannot be found is reported by ContextFor.
        LoadCryptoProviders();
    }
    CachedContext& cached = ContextFor(name, encrypt);
    EVP_CIPHER_CTX* ctx = cached.ctx.get();
    const auto* ivBytes = iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data());
    int ok;
    if (cached.keyed && cached.key == key) {
        // Null for cipher and key keeps the present ones, which saves setting up the key again.
        // The context restarts with the new vector and forgets any data left by a call that failed
        // midway.
        ok = EVP_CipherInit_ex2(ctx, nullptr, nullptr, ivBytes, encrypt ? 1 : 0, nullptr);
    } else {
        cached.keyed = false;
        ok = EVP_CipherInit_ex2(ctx, cached.cipher.get(), reinterpret_cast<const unsigned char*>(key.data()),
                                ivBytes, encrypt ? 1 : 0, nullptr);
        if (ok == 1) {
            cached.key.assign(key);
            cached.keyed = true;
        }
    }
    if (ok != 1) {
        cached.keyed = false;
        throw std::runtime_error(std::string("cannot initialise ") + name + ": " + OpenSslErrorText());
    }
    // Set on every call, because the cached context is chosen by name and direction alone and may
    // last have served the other padding.
    EVP_CIPHER_CTX_set_padding(ctx, spec.padding == SymmetricCipher::Padding::Pkcs7 ? 1 : 0);
    return ctx;
}

// EVP takes lengths as int. The margin keeps the output length, up to one block more than the
// input, within int as well.
constexpr size_t MaxInput = static_cast<size_t>(std::numeric_limits<int>::max()) - 64;

size_t BlockSize(const SymmetricCipher::Spec& spec) {
    return spec.algorithm == SymmetricCipher::Algorithm::Des ? 8 : 16;
}

} // namespace

void LoadCryptoProviders() noexcept {
    static_cast<void>(Providers());
}

void SymmetricCipher::EnsureLegacyProvider() {
    const LegacyProviders& providers = Providers();
    if (!providers.error.empty()) {
        throw std::runtime_error(providers.error);
    }
}

std::string SymmetricCipher::Encrypt(const Spec& spec, std::string_view key, std::string_view iv,
                                     std::string_view plain) {
    std::string out;
    EncryptTo(spec, key, iv, plain, out);
    return out;
}

std::string SymmetricCipher::Decrypt(const Spec& spec, std::string_view key, std::string_view iv,
                                     std::string_view cipherText) {
    std::string out;
    DecryptTo(spec, key, iv, cipherText, out);
    return out;
}

// The length checks and Prepare run before `out` is touched, so their exceptions leave it as it
// was; a failure of the cipher itself empties it. `plain` must not point into `out`, since
// resizing can move that memory.
void SymmetricCipher::EncryptTo(const Spec& spec, std::string_view key, std::string_view iv,
                                std::string_view plain, std::string& out) {
    const size_t block = BlockSize(spec);
    if (spec.padding == Padding::None && plain.size() % block != 0) {
        throw std::invalid_argument("unpadded plain text must be a multiple of " + std::to_string(block) +
                                    " bytes");
    }
    if (plain.size() > MaxInput) {
        throw std::invalid_argument("plain text too long for one call");
    }
    EVP_CIPHER_CTX* ctx = Prepare(spec, key, iv, true);
    // PKCS7 adds 1 to `block` bytes. Under AES, 20 bytes become 32 within a capacity of 36, and 16
    // bytes become 32, which fills the capacity exactly.
    const size_t capacity = plain.size() + block;
    out.resize(capacity);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(ctx, dst, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx, dst + written, &finalWritten) != 1) {
        out.clear();
        throw std::runtime_error("encryption failed: " + OpenSslErrorText());
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
}

void SymmetricCipher::DecryptTo(const Spec& spec, std::string_view key, std::string_view iv,
                                std::string_view cipherText, std::string& out) {
    const size_t block = BlockSize(spec);
    if (cipherText.size() % block != 0) {
        throw DecodeError("cipher text of " + std::to_string(cipherText.size()) +
                          " bytes is not a multiple of the " + std::to_string(block) + "-byte block");
    }
    if (spec.padding == Padding::Pkcs7 && cipherText.empty()) {
        throw DecodeError("cipher text is empty; a padded text has at least one block");
    }
    if (cipherText.size() > MaxInput) {
        throw DecodeError("cipher text too long");
    }
    EVP_CIPHER_CTX* ctx = Prepare(spec, key, iv, false);
    // With padding on, the update step holds back the last block for the final step. For 32 bytes
    // of AES holding a 20-byte text, it writes 16, the final step writes 4, and `out` shrinks to
    // 20.
    out.resize(cipherText.size() + block);
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(ctx, dst, &written, reinterpret_cast<const unsigned char*>(cipherText.data()),
                          static_cast<int>(cipherText.size())) != 1) {
        out.clear();
        throw DecodeError("decryption failed: " + OpenSslErrorText());
    }
    if (EVP_DecryptFinal_ex(ctx, dst + written, &finalWritten) != 1) {
        out.clear();
        // The message below is fixed, so the queue entry is dropped here; otherwise a later
        // OpenSslErrorText on this thread would return it.
        ERR_clear_error();
        throw DecodeError("cipher text has wrong padding (wrong key or damaged data)");
    }
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
}

} // namespace KorvFramework::Utility
