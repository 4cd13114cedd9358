/*
 * Creates, stores and reads back the secrets of local play. LoadOrCreate returns the stored set if
 * it parses and passes IsValid; otherwise it generates a new one and writes it. The text from
 * ToToml is both the file's content and a layer for the local server's settings, and LoadOrCreate
 * looks up the same keys, so the two must change together.
 */
#include "app/client/LocalSecrets.h"

#include "engine/platform/AtomicFile.h"
#include "framework/util/Settings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/rand.h>

namespace KestroCat::App {

namespace {

template <size_t N>
std::array<unsigned char, N> RandomBytes() {
    std::array<unsigned char, N> bytes{};
    // RAND_bytes reports success with 1. Throwing on anything else keeps the zero-filled array
    // from being used as a secret.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the cryptographic random source failed");
    }
    return bytes;
}

std::string Hex32() {
    std::string text;
    // Sixteen bytes at two digits each give the 32 characters IsValid asks for. The zero padding
    // matters: byte 7 must become "07", not "7".
    for (unsigned char byte : RandomBytes<16>()) {
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

bool IsLowerHex(const std::string& text, size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

LocalSecrets LocalSecrets::Generate() {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    LocalSecrets secrets;
    // 248 is the largest multiple of 62 below 256: rejecting the rest keeps the draw uniform.
    while (secrets.transportKey.size() < 8) {
        // Byte 65 gives 65 % 62 = 3, the letter D. Bytes 248 to 255 would give A to H a fifth
        // chance against four for the other characters. If too many of the 16 are rejected, the
        // outer loop draws again.
        for (unsigned char byte : RandomBytes<16>()) {
            if (byte < 248 && secrets.transportKey.size() < 8) {
                secrets.transportKey += alphabet[byte % alphabet.size()];
            }
        }
    }
    secrets.clientId = Hex32();
    secrets.clientSecret = Hex32();
    return secrets;
}

bool LocalSecrets::IsValid() const {
    const bool keyOk = transportKey.size() == 8 && std::all_of(transportKey.begin(), transportKey.end(),
                                                               [](char c) { return c > 32 && c < 127; });
    // The key may hold any printable, non-blank ASCII, which is wider than the alphabet Generate
    // draws from.
    return keyOk && IsLowerHex(clientId, 32) && IsLowerHex(clientSecret, 32);
}

std::string LocalSecrets::ToToml() const {
    return fmt::format("[transport]\nkey = \"{}\"\n\n[account]\nclient_id = \"{}\"\nclient_secret = \"{}\"\n",
                       transportKey, clientId, clientSecret);
}

LocalSecrets LocalSecrets::LoadOrCreate(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / FileName;
    if (auto text = Engine::AtomicFile::Read(file)) {
        try {
            const auto settings = KorvFramework::Utility::Settings::FromString(*text, file.string());
            // A missing value becomes an empty string, which IsValid refuses, so a file lacking
            // one value is replaced as a whole.
            LocalSecrets secrets{settings.TryGetString("transport.key").value_or(""),
                                 settings.TryGetString("account.client_id").value_or(""),
                                 settings.TryGetString("account.client_secret").value_or("")};
            if (secrets.IsValid()) {
                return secrets;
            }
        } catch (const KorvFramework::Utility::SettingsError&) {
            // Replaced below; the old values cannot be used anyway.
        }
    }
    LocalSecrets secrets = Generate();
    // Not looked at, because without the folder the write below fails and throws with its own
    // reason.
    std::error_code ignored;
    std::filesystem::create_directories(dataDir, ignored);
    std::string error;
    if (!Engine::AtomicFile::Write(
            file, "# Generated on the first local run; keep private.\n" + secrets.ToToml(), &error)) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), error));
    }
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ignored);
    return secrets;
}

} // namespace KestroCat::App
