#include "framework/util/Settings.h"

#include "framework/util/SettingsTable.h"
#include "tests/server/TestPeer.h"

#include <asio.hpp>
#include <fstream>

#include <gtest/gtest.h>
#include <toml++/toml.h>

namespace KestroCatServerTest::SettingsTests {

using KestroCatServer::ServerSettings;
using KorvFramework::Utility::Settings;
using KorvFramework::Utility::SettingsError;

namespace {

// The key an error text names: the first `setting "..."` in it.
std::string NamedKey(const std::string& message) {
    const std::string marker = "setting \"";
    const auto start = message.find(marker);
    if (start == std::string::npos) {
        return "(no key in: " + message + ")";
    }
    const auto end = message.find('"', start + marker.size());
    return message.substr(start + marker.size(), end - start - marker.size());
}

std::string FailingKey(const std::string& toml) {
    try {
        TestSettings("/tmp/unused.db", toml);
    } catch (const SettingsError& e) {
        return NamedKey(e.what());
    }
    return "(accepted)";
}

std::filesystem::path ConfigDir() {
    return std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config";
}

TEST(ServerSettings, CommittedDefaultsAreValid) {
    const auto settings =
        ServerSettings::FromSettings(ServerSettings::LoadLayers(ConfigDir(), {}, false), "/data");
    EXPECT_EQ(settings.socketListen.port, 10810);
    EXPECT_EQ(settings.database, std::filesystem::path("/data/kestrocat-server.db"));
    EXPECT_EQ(settings.rules.boxLevels.size(), 30u);
    EXPECT_FALSE(settings.rules.tasks.empty());
    EXPECT_TRUE(settings.tlsCert.empty());
}

// Every countdown between the first and last level is a whole number of seconds, so the
// client's rounding and the server's agree.
TEST(ServerSettings, BoxCountdownsAreWholeSecondsAtEveryLevel) {
    const auto settings =
        TestSettings("/tmp/unused.db", "[rules.box]\nupgrade_ms_first = 61000\nupgrade_ms_last = 86399000\n");
    ASSERT_EQ(settings.rules.boxLevels.size(), 30u);
    for (const auto& row : settings.rules.boxLevels) {
        EXPECT_EQ(row.upgradePeriods % 1000, 0) << "level " << row.level << ": " << row.upgradePeriods;
    }
    EXPECT_EQ(settings.rules.boxLevels.front().upgradePeriods, 61000);
    EXPECT_EQ(settings.rules.boxLevels.back().upgradePeriods, 86399000);
}

TEST(ServerSettings, BadOrMissingValuesNameTheirKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"[server]\nhttp_listen = \"nowhere\"\n", "server.http_listen"},
        {"[server]\nsocket_listen = \"127.0.0.1:70000\"\n", "server.socket_listen"},
        {"[transport]\nkey = \"short\"\n", "transport.key"},
        {"[account]\nclient_secret = \"XYZ\"\n", "account.client_secret"},
        {"[server]\nidle_timeout_seconds = \"30\"\n", "server.idle_timeout_seconds"},
        {"[server]\nsocket_threads = 0\n", "server.socket_threads"},
        {"[server]\ntls_cert = \"cert.pem\"\n", "server.tls_key"},
        {"[server]\nlog_level = \"loud\"\n", "server.log_level"},
        {"[rules.box]\nodds_first = [1, 2]\n", "rules.box.odds_first"},
        // The client's box level table has 30 rows; a countdown lasts whole seconds.
        {"[rules.box]\nlevels = 29\n", "rules.box.levels"},
        {"[rules.box]\nlevels = 31\n", "rules.box.levels"},
        {"[rules.box]\nlevels = 1\n", "rules.box.levels"},
        {"[rules.box]\nupgrade_ms_first = 60500\n", "rules.box.upgrade_ms_first"},
        {"[rules.box]\nupgrade_ms_last = 86400001\n", "rules.box.upgrade_ms_last"},
        {"[rules.box]\nodds_last = [1, 2, 3, 4, 5, 6, 7, 8, \"9\"]\n", "rules.box.odds_last[8]"},
        {"[rules.sale]\ncoin = [1, 2, 3, 4, 5, 6, 7, 8, -9]\n", "rules.sale.coin"},
        {"[rules.equipment]\nstat_growth_per_level = 11.5\n", "rules.equipment.stat_growth_per_level"},
        // An array of tables replaces the committed one as a whole.
        {"[[rules.tasks]]\ntask_id = 1\ndesc = \"t\"\n", "rules.tasks[0].condition_type"},
        {"[[rules.tasks]]\ntask_id = 1\ndesc = \"t\"\ncondition_type = 1\ncondition_value = 1\n"
         "reward_type = [1]\nreward_count = []\n",
         "rules.tasks[0].reward_count"},
        {"rules.tasks = []\n", "rules.tasks"},
        {"[server]\nadmin_listen = \"0.0.0.0:10820\"\n", "server.admin_listen"},
        {"[rules.adventure]\nstrength_weights = [1, 1]\n", "rules.adventure.strength_weights"},
        {"[rules.adventure]\nstrength_last = 10\n", "rules.adventure.strength_last"},
        {"[rules.adventure]\nsweep_prices = []\n", "rules.adventure.sweep_prices"},
        {"[rules.gift_packs]\nplayer_lv_grow_milestones = [5, 5, 6, 7, 8, 9, 10, 11, 12, 13]\n",
         "rules.gift_packs.player_lv_grow_milestones"},
        {"[rules.gift_packs]\nbox_lv_grow_rewards = [1]\n", "rules.gift_packs.box_lv_grow_rewards"},
        {"[rules.store]\ncoin_product_coins = [1, 2]\n", "rules.store.coin_product_coins"},
        {"[rules.store]\nplacement_ids = [\"a\", \"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\"]\n",
         "rules.store.placement_ids"},
        {"[rules.store]\nplacement_ids = [\"a\"]\nplacement_products = [\"ads.diamond1\"]\n",
         "rules.store.placement_products"},
        {"[server]\ndatabase = \"postgresql://cat:hunter2@db.example/game\"\n", "server.database"},
        {"[server]\ndatabase = \"postgresql://db.example/game?password=hunter2\"\n", "server.database"},
        {"[server]\ndatabase = \"postgresql://db.example/game?nosuchoption=1\"\n", "server.database"},
        {"[server]\ndatabase_connections = 0\n", "server.database_connections"},
        {"[server]\ndatabase_cached_players = -1\n", "server.database_cached_players"},
    };
    for (const auto& [toml, key] : cases) {
        EXPECT_EQ(FailingKey(toml), key) << toml;
    }
    try {
        ServerSettings::FromSettings(Settings::FromString(""), "/data");
        FAIL() << "empty settings accepted";
    } catch (const SettingsError& e) {
        EXPECT_EQ(NamedKey(e.what()), "server.http_listen");
    }
}

TEST(ServerSettings, ErrorsNeverShowTheValue) {
    for (const char* toml : {"[account]\nclient_secret = \"MYSECRETVALUE\"\n",
                             "[server]\ndatabase = \"postgresql://cat:MYSECRETVALUE@db/game\"\n"}) {
        try {
            TestSettings("/tmp/unused.db", toml);
            FAIL() << "bad setting accepted: " << toml;
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()).find("MYSECRETVALUE"), std::string::npos) << e.what();
        }
    }
}

TEST(ServerSettings, PostgresUriChoosesPostgresAndAFilePathSqlite) {
    const auto postgres = TestSettings("postgresql://cat@db.example:5433/game?sslmode=require");
    EXPECT_EQ(postgres.databaseUri, "postgresql://cat@db.example:5433/game?sslmode=require");
    EXPECT_TRUE(postgres.database.empty());
    const auto sqlite = TestSettings("/tmp/game.db");
    EXPECT_TRUE(sqlite.databaseUri.empty());
    EXPECT_EQ(sqlite.database, std::filesystem::path("/tmp/game.db"));
}

TEST(ServerSettings, EnvironmentOverridesByTypedKey) {
    auto table = TestSettingsLayers("/tmp/x.db");
    table.ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
        if (name == "KESTROCAT_SERVER_SOCKET_LISTEN") {
            return "0.0.0.0:12345";
        }
        if (name == "KESTROCAT_RULES_BOX_REGEN_CAP") {
            return "7";
        }
        return std::nullopt;
    });
    const auto settings = ServerSettings::FromSettings(table, "/data");
    EXPECT_EQ(settings.socketListen.host, "0.0.0.0");
    EXPECT_EQ(settings.socketListen.port, 12345);
    EXPECT_EQ(settings.rules.boxRegenCap, 7);

    auto bad = TestSettingsLayers("/tmp/x.db");
    try {
        bad.ApplyEnvironment([](const std::string& name) -> std::optional<std::string> {
            return name == "KESTROCAT_SERVER_SOCKET_THREADS" ? std::optional<std::string>("many")
                                                             : std::nullopt;
        });
        FAIL() << "non-numeric socket_threads accepted";
    } catch (const SettingsError& e) {
        EXPECT_EQ(NamedKey(e.what()), "server.socket_threads");
    }
}

TEST(ServerSettings, ConfigFileOverridesDefaultsAndMustExist) {
    TempDir dir;
    const auto file = dir.Path() / "mine.toml";
    std::ofstream(file) << "[server]\nhost_info = \"game.example\"\n[rules.box]\nregen_cap = 3\n";
    const auto settings =
        ServerSettings::FromSettings(ServerSettings::LoadLayers(ConfigDir(), file, false), "/d");
    EXPECT_EQ(settings.hostInfo, "game.example");
    EXPECT_EQ(settings.rules.boxRegenCap, 3);
    EXPECT_EQ(settings.socketListen.port, 10810); // untouched keys keep the defaults

    EXPECT_THROW(ServerSettings::LoadLayers(ConfigDir(), dir.Path() / "absent.toml", false), SettingsError);
    EXPECT_THROW(ServerSettings::LoadLayers(dir.Path(), std::nullopt, false), SettingsError);
}

TEST(ServerSettings, ProcessStopsOnABadSettingAndExplainsThemInHelp) {
    TempDir dir;
    const auto file = dir.Path() / "bad.toml";
    std::ofstream(file) << "[server]\nsocket_listen = \"no-port\"\n";
    const auto [code, output] = RunServer("--config " + file.string());
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("\"server.socket_listen\""), std::string::npos) << output;

    std::ofstream(file) << "[server\n";
    const auto [parseCode, parseOutput] = RunServer("--config " + file.string());
    EXPECT_EQ(parseCode, 2) << parseOutput;
    EXPECT_NE(parseOutput.find("bad.toml"), std::string::npos) << parseOutput;

    const auto [helpCode, help] = RunServer("--help");
    EXPECT_EQ(helpCode, 0);
    for (const char* word : {"--config", "KESTROCAT_<SECTION>_<KEY>", "[transport] key"}) {
        EXPECT_NE(help.find(word), std::string::npos) << word;
    }
    // Every key the committed files set outside the rules, and every group of rules.
    const auto layers = ServerSettings::LoadLayers(ConfigDir(), {}, false);
    for (const char* section : {"server", "transport", "account", "game", "rules"}) {
        const toml::table* table = layers.Table()[section].as_table();
        ASSERT_NE(table, nullptr) << section;
        for (const auto& [key, value] : *table) {
            EXPECT_NE(help.find(std::string(key.str())), std::string::npos) << section << "." << key.str();
        }
    }
}

// A listener whose address is taken stops the start with a message naming that address.
TEST(ServerSettings, BusyAddressStopsTheStartNamingIt) {
    for (const char* key : {"http_listen", "socket_listen", "admin_listen"}) {
        SCOPED_TRACE(key);
        asio::io_context io;
        asio::ip::tcp::acceptor taken(io, {asio::ip::make_address("127.0.0.1"), 0});
        const std::string address = "127.0.0.1:" + std::to_string(taken.local_endpoint().port());
        TempDir dir;
        const auto file = dir.Path() / "busy.toml";
        std::ofstream toml(file);
        toml << "[server]\ndatabase = \"" << (dir.Path() / "busy.db").string() << "\"\n";
        for (const char* listener : {"http_listen", "socket_listen", "admin_listen"}) {
            toml << listener << " = \"" << (std::string(listener) == key ? address : "127.0.0.1:0") << "\"\n";
        }
        toml.close();
        const auto [code, output] = RunServer("--config " + file.string());
        EXPECT_EQ(code, 1) << output;
        EXPECT_NE(output.find(std::string("server.") + key), std::string::npos) << output;
        EXPECT_NE(output.find(address), std::string::npos) << output;
    }
}

} // namespace

} // namespace KestroCatServerTest::SettingsTests
