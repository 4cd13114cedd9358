#pragma once

#include <filesystem>
#include <string>

namespace KestroCat::App {

// The transport key and account credentials of local play: generated from the system's
// cryptographic random source on the first run and kept in the user's data folder (owner
// read/write only), so no two machines share them and none is written in the code.
struct LocalSecrets {
    static constexpr const char* FileName = "local-secrets.toml";

    std::string transportKey; // 8 characters
    std::string clientId;     // 32 lowercase hex
    std::string clientSecret; // 32 lowercase hex

    // Reads <dataDir>/local-secrets.toml, creating it first when missing. A file whose values
    // are unusable is replaced. Throws std::runtime_error when it can be neither read nor written.
    static LocalSecrets LoadOrCreate(const std::filesystem::path& dataDir);
    static LocalSecrets Generate();

    bool IsValid() const;
    // The values as settings: [transport] key, [account] client_id, client_secret.
    std::string ToToml() const;
};

} // namespace KestroCat::App
