/*
 * Turns layered settings into one checked ServerSettings value. LoadLayers collects the defaults
 * files, an optional user file and, if asked, the environment; FromSettings then reads the keys,
 * checks values and fills the struct, reporting a bad one through SettingCheck::Fail with the
 * key's name. Later statements rely on Fail not returning, for instance when a port is converted
 * after its check. The two Default functions work out directories of the kind these two take.
 */
#include "server/ServerSettings.h"

#include "framework/util/Settings.h"
#include "server/SettingCheck.h"
#include "server/storage/postgres/PgConnection.h"

#include <asio/ip/address.hpp>
#include <cstdlib>
#include <system_error>

namespace KestroCatServer {

using KorvFramework::Utility::Settings;

namespace {

// True for an empty string too, so the callers test the length separately.
bool IsLowerHex(const std::string& text) {
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

} // namespace

Endpoint ServerSettings::ParseEndpoint(const std::string& key, const std::string& text) {
    // The last colon splits, so colons inside an IPv6 host stay there: "[::1]:8080" gives host
    // "[::1]" and port "8080". The brackets are kept in the host.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        SettingCheck::Fail(key, "must be address:port");
    }
    Endpoint endpoint;
    endpoint.host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    // At most five digits keeps std::stoi within int; 70000 passes here and is refused by the
    // range test below. Allowing digits only also rules out a sign or spaces.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
        SettingCheck::Fail(key, "port must be a number from 0 to 65535");
    }
    endpoint.port = std::stoi(port);
    if (endpoint.port > 65535) {
        SettingCheck::Fail(key, "port must be a number from 0 to 65535");
    }
    return endpoint;
}

std::filesystem::path ServerSettings::DefaultDefaultsDir() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path bin = executable.parent_path();
        // Climbs from the executable's directory towards the root, so a binary in /work/build/bin
        // can find /work/config/server.toml; the nearest match wins.
        for (std::filesystem::path dir = bin; !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::is_regular_file(dir / "config" / "server.toml", error)) {
                return dir / "config";
            }
            // The root is its own parent; without this break the loop would not end there.
            if (dir == dir.parent_path()) {
                break;
            }
        }
        const std::filesystem::path prefix = bin.parent_path();
        // Installed layout: /usr/bin leads to /etc/kestrocat, while /usr/local/bin leads to
        // /usr/local/etc/kestrocat.
        const std::filesystem::path beside = prefix.filename() == "usr"
                                                 ? prefix.parent_path() / "etc" / "kestrocat"
                                                 : prefix / "etc" / "kestrocat";
        if (std::filesystem::is_regular_file(beside / "server.toml", error)) {
            return beside;
        }
    }
    // Also the answer when the executable's link cannot be read; nothing here checks that the
    // directory exists.
    return "/etc/kestrocat";
}

std::filesystem::path ServerSettings::DefaultDataDir() {
    // A variable that is set but empty counts as unset. The choice falls from XDG_DATA_HOME to
    // HOME to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "kestrocat";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "kestrocat";
    }
    return std::filesystem::current_path() / "data";
}

Settings ServerSettings::LoadLayers(const std::filesystem::path& defaultsDir,
                                    const std::optional<std::filesystem::path>& userFile,
                                    bool readEnvironment) {
    Settings::LoadOptions options;
    options.defaultsFiles = {defaultsDir / "shared.toml", defaultsDir / "server.toml"};
    options.userFile = userFile;
    // The server reads only what it is given: no per-user client settings file.
    options.searchDefaultUserFile = false;
    options.readEnvironment = readEnvironment;
    return Settings::Load(options);
}

ServerSettings ServerSettings::FromSettings(const Settings& t, const std::filesystem::path& dataDir) {
    ServerSettings s;
    s.httpListen = ParseEndpoint("server.http_listen", t.GetString("server.http_listen"));
    s.socketListen = ParseEndpoint("server.socket_listen", t.GetString("server.socket_listen"));
    // An empty value leaves adminListen unset, which keeps the administrator listener from being
    // started.
    if (const std::string admin = t.GetString("server.admin_listen"); !admin.empty()) {
        s.adminListen = ParseEndpoint("server.admin_listen", admin);
        std::string& host = s.adminListen->host;
        if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
            host = host.substr(1, host.size() - 2); // "[::1]:port"
        }
        asio::error_code error;
        const auto address = asio::ip::make_address(host, error);
        // make_address parses only literal addresses, so "localhost" ends in an error and has to
        // be let through by name.
        if (host != "localhost" && (error || !address.is_loopback())) {
            SettingCheck::Fail("server.admin_listen", "must be a loopback address");
        }
    }
    s.sandboxPayments = t.GetBool("server.sandbox_payments");
    s.hostInfo = t.GetString("server.host_info");
    if (s.hostInfo.empty()) {
        SettingCheck::Fail("server.host_info", "must not be empty");
    }
    const std::string database = t.GetString("server.database");
    if (database.empty()) {
        SettingCheck::Fail("server.database", "must not be empty");
    }
    // Just one of databaseUri and database is filled; Server tells the back ends apart by whether
    // databaseUri is empty.
    if (Postgres::IsPostgresUri(database)) {
        if (auto why = Postgres::CheckUri(database)) {
            SettingCheck::Fail("server.database", *why);
        }
        s.databaseUri = database;
    } else {
        // A relative file goes under dataDir: "game.db" with "/srv/data" gives
        // "/srv/data/game.db". ":memory:" is SQLite's name for an in-memory database and must not
        // be turned into a path below dataDir.
        s.database = database == ":memory:"
                         ? std::filesystem::path(database)
                         : (std::filesystem::path(database).is_absolute() ? std::filesystem::path(database)
                                                                          : dataDir / database);
    }
    s.databasePasswordFile = t.TryGetString("server.database_password_file").value_or("");
    s.databaseConnections = static_cast<int>(SettingCheck::Int(t, "server.database_connections", 1, 64));
    s.databaseCachedPlayers =
        static_cast<int>(SettingCheck::Int(t, "server.database_cached_players", 0, 10'000'000));
    s.tlsCert = t.TryGetString("server.tls_cert").value_or("");
    s.tlsKey = t.TryGetString("server.tls_key").value_or("");
    // Unequal emptiness means just one of the pair was given; both empty passes, as does both set.
    if (s.tlsCert.empty() != s.tlsKey.empty()) {
        // Named both ways: the one that is missing and the one that was given.
        const std::string missing = s.tlsCert.empty() ? "server.tls_cert" : "server.tls_key";
        const std::string given = s.tlsCert.empty() ? "server.tls_key" : "server.tls_cert";
        SettingCheck::Fail(missing, "is empty while \"" + given + "\" is set; give both or neither");
    }
    s.socketThreads = static_cast<int>(SettingCheck::Int(t, "server.socket_threads", 1, 64));
    s.httpThreads = static_cast<int>(SettingCheck::Int(t, "server.http_threads", 1, 256));
    s.idleTimeoutSeconds = static_cast<int>(SettingCheck::Int(t, "server.idle_timeout_seconds", 1, 3600));
    const std::string sync = t.GetString("server.database_synchronous");
    if (sync != "normal" && sync != "full") {
        SettingCheck::Fail("server.database_synchronous", "must be \"normal\" or \"full\"");
    }
    s.synchronousFull = sync == "full";
    s.logLevel = t.GetString("server.log_level");
    if (s.logLevel != "trace" && s.logLevel != "debug" && s.logLevel != "info" && s.logLevel != "warn" &&
        s.logLevel != "error" && s.logLevel != "off") {
        SettingCheck::Fail("server.log_level", "must be trace, debug, info, warn, error or off");
    }

    s.transportKey = t.GetString("transport.key");
    // size() counts bytes, and DES takes an 8-byte key; with the ASCII check below, 8 bytes are
    // also 8 characters.
    if (s.transportKey.size() != 8) {
        SettingCheck::Fail("transport.key", "must be 8 characters");
    }
    for (char c : s.transportKey) {
        // 0x21 to 0x7E leaves out the space as well as control characters.
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E) {
            SettingCheck::Fail("transport.key", "must be printable ASCII");
        }
    }
    s.clientId = t.GetString("account.client_id");
    if (s.clientId.size() != 32 || !IsLowerHex(s.clientId)) {
        SettingCheck::Fail("account.client_id", "must be 32 lowercase hexadecimal characters");
    }
    s.clientSecret = t.GetString("account.client_secret");
    if (s.clientSecret.size() != 32 || !IsLowerHex(s.clientSecret)) {
        SettingCheck::Fail("account.client_secret", "must be 32 lowercase hexadecimal characters");
    }
    s.requestTokenTtlSeconds =
        static_cast<int>(SettingCheck::Int(t, "account.request_token_ttl_seconds", 1, 86400));
    s.signatureWindowSeconds =
        static_cast<int>(SettingCheck::Int(t, "account.signature_window_seconds", 1, 86400));

    // The game rules are read from the same settings, after the server's own keys have passed
    // their checks.
    s.rules = GameRules::FromSettings(t);
    return s;
}

} // namespace KestroCatServer
