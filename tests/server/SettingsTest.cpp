#include "server/SettingsError.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

using namespace KestroCatServerTest;
using KestroCatServer::ServerSettings;
using KestroCatServer::SettingsError;
using KestroCatServer::SettingsTable;

namespace {

std::string FailingKey(const std::string& toml) {
    try {
        TestSettings("/tmp/unused.db", toml);
    } catch (const SettingsError& e) {
        return e.Key();
    }
    return "(accepted)";
}

TEST(ServerSettings, CommittedDefaultsAreValid) {
    SettingsTable table;
    table.MergeFile(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config/shared.toml", true);
    table.MergeFile(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config/server.toml", true);
    const auto settings = ServerSettings::FromTable(table, "/data");
    EXPECT_EQ(settings.socketListen.port, 10810);
    EXPECT_EQ(settings.database, std::filesystem::path("/data/kestrocat-server.db"));
    EXPECT_EQ(settings.rules.boxLevels.size(), 30u);
}

TEST(ServerSettings, BadOrMissingValuesNameTheirKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"[server]\nhttp_listen = \"nowhere\"\n", "server.http_listen"},
        {"[server]\nsocket_listen = \"127.0.0.1:70000\"\n", "server.socket_listen"},
        {"[transport]\nkey = \"short\"\n", "transport.key"},
        {"[account]\nclient_secret = \"XYZ\"\n", "account.client_secret"},
        {"[server]\nidle_timeout_seconds = \"30\"\n", "server.idle_timeout_seconds"},
        {"[server]\ntls_cert = \"cert.pem\"\n", "server.tls_key"},
        {"[rules.box]\nodds_first = [1, 2]\n", "rules.box.odds_first"},
        {"[rules.sale]\ncoin = [1, 2, 3, 4, 5, 6, 7, 8, -9]\n", "rules.sale.coin"},
    };
    for (const auto& [toml, key] : cases) {
        EXPECT_EQ(FailingKey(toml), key) << toml;
    }
    SettingsTable empty;
    try {
        ServerSettings::FromTable(empty, "/data");
        FAIL() << "empty settings accepted";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.Key(), "server.http_listen");
    }
}

TEST(ServerSettings, EnvironmentOverridesByTypedKey) {
    auto table = TestSettingsTable("/tmp/x.db");
    table.ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (name == "KESTROCAT_SERVER_SOCKET_LISTEN") {
            return "0.0.0.0:12345";
        }
        if (name == "KESTROCAT_RULES_BOX_REGEN_CAP") {
            return "7";
        }
        return std::nullopt;
    });
    const auto settings = ServerSettings::FromTable(table, "/data");
    EXPECT_EQ(settings.socketListen.host, "0.0.0.0");
    EXPECT_EQ(settings.socketListen.port, 12345);
    EXPECT_EQ(settings.rules.boxRegenCap, 7);

    auto bad = TestSettingsTable("/tmp/x.db");
    EXPECT_THROW(bad.ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
        return name == "KESTROCAT_SERVER_SOCKET_THREADS" ? std::optional<std::string>("many") : std::nullopt;
    }),
                 SettingsError);
}

} // namespace
