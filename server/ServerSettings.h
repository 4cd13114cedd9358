#pragma once

#include "server/rules/GameRules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace KorvFramework::Utility {
class Settings;
}

namespace KestroCatServer {

struct Endpoint {
    std::string host;
    int port = 0; // 0 asks the system for a free port
};

// Everything the server needs, validated. Secrets are kept here only; nothing logs them.
struct ServerSettings {
    Endpoint httpListen;
    Endpoint socketListen;
    std::optional<Endpoint> adminListen; // loopback only; none = no administrator endpoint
    bool sandboxPayments = false;
    std::string hostInfo;
    std::filesystem::path database;             // the SQLite file, when databaseUri is empty
    std::string databaseUri;                    // a postgresql:// URI without a password, or empty
    std::filesystem::path databasePasswordFile; // read at start; empty = libpq's own sources
    int databaseConnections = 4;
    int databaseCachedPlayers = 50000; // SQLite: players' records the writer keeps in memory
    std::filesystem::path tlsCert;
    std::filesystem::path tlsKey;
    std::string transportKey;
    std::string clientId;
    std::string clientSecret;
    int socketThreads = 2;
    int httpThreads = 8;
    int idleTimeoutSeconds = 30;
    int requestTokenTtlSeconds = 600;
    int signatureWindowSeconds = 600;
    bool synchronousFull = false;
    std::string logLevel = "info";
    GameRules rules;

    // The layers, later ones winning key by key: <defaultsDir>/shared.toml,
    // <defaultsDir>/server.toml, `userFile` (must exist when given), then
    // KESTROCAT_<SECTION>_<KEY> variables when `readEnvironment`.
    static KorvFramework::Utility::Settings LoadLayers(const std::filesystem::path& defaultsDir,
                                                       const std::optional<std::filesystem::path>& userFile,
                                                       bool readEnvironment = true);
    // Validates every key; throws Utility::SettingsError naming the first bad or missing
    // one. A relative database path is taken relative to `dataDir`.
    static ServerSettings FromSettings(const KorvFramework::Utility::Settings& settings,
                                       const std::filesystem::path& dataDir);

    // The user's data folder: $XDG_DATA_HOME/kestrocat or ~/.local/share/kestrocat.
    static std::filesystem::path DefaultDataDir();
    // The settings folder when none is given: the config/ of the checkout holding the running
    // program's build tree (the nearest folder at or above its own with config/server.toml),
    // else the configuration folder beside its install prefix (/usr/bin -> /etc/kestrocat,
    // /usr/local/bin -> /usr/local/etc/kestrocat), else /etc/kestrocat. Never throws.
    static std::filesystem::path DefaultDefaultsDir();
    static Endpoint ParseEndpoint(const std::string& key, const std::string& text);
};

} // namespace KestroCatServer
