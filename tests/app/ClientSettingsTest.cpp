/*
 * Loads client settings, lays changes over them and checks what is accepted, what is refused and
 * which hosts result, first in this process and then through the built client. The table tests
 * load the shipped settings, merge a TOML snippet on top and pass the result to Check,
 * FromSettings or WantsLocal. The file tests give Load a user file instead, so that its own
 * comparison with the defaults does the reporting. The last tests start the client binary through
 * RunClient and read its exit code and printed text from the fixture's folder, which the next run
 * overwrites.
 */
#include "app/client/ClientSettings.h"

#include "game/core/config/GameServiceSettings.h"
#include "tests/app/ClientRun.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempPath.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::App::ClientSettings;
using KorvFramework::Utility::Settings;

// The refusal table below builds on these same settings, so a shipped value that Check refused
// could be named there in place of the key a case expects.
TEST(ClientSettingsTest, TheShippedSettingsPassTheCheck) {
    EXPECT_NO_THROW(ClientSettings::Check(ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false)));
}

// Each case breaks one value on top of otherwise shipped settings. The two ports lie just outside
// the range of TCP ports, 0 below and 65536 above, and the quoted port has usable digits but is a
// string.
TEST(ClientSettingsTest, WhatTheClientCannotRunWithIsRefusedNamingTheKey) {
    const struct {
        const char* toml;
        // Text the message must contain. For env the quotes are part of it, since the bare letters
        // would also be found inside a word such as environment.
        const char* key;
    } cases[] = {
        {"[transport]\nkey = \"short\"\n", "transport.key"},
        {"[transport]\nkey = \"nine chars\"\n", "transport.key"},
        {"[transport]\nport = 0\n", "transport.port"},
        {"[transport]\nport = 65536\n", "transport.port"},
        {"[transport]\nport = \"10810\"\n", "transport.port"},
        {"[transport]\nheartbeat_seconds = 0\n", "transport.heartbeat_seconds"},
        {"[transport]\nmax_lost_heartbeats = 0\n", "transport.max_lost_heartbeats"},
        {"[transport]\nreconnect_seconds = 3601\n", "transport.reconnect_seconds"},
        {"[transport]\nconnect_timeout_seconds = -1\n", "transport.connect_timeout_seconds"},
        {"[transport]\nreconnect_seconds = 2.5\n", "transport.reconnect_seconds"},
        {"[client]\nwindow_width = 0\n", "client.window_width"},
        {"[client]\nwindow_height = -960\n", "client.window_height"},
        {"env = \"Staging\"\n", "\"env\""},
        {"env = \"release\"\n", "\"env\""},
    };
    for (const auto& c : cases) {
        // Loaded anew for each case, so a bad value from one case cannot cause the refusal of the
        // next.
        Settings settings = ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false);
        // Stands outside the try: merging has to take even a value of the wrong type, and the
        // refusal must come from Check.
        settings.MergeToml(c.toml, "test");
        try {
            ClientSettings::Check(settings);
            ADD_FAILURE() << "accepted: " << c.toml;
        } catch (const std::exception& e) {
            // Any standard exception is caught, so only the key in its text ties the refusal to
            // this case.
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
        }
    }
}

// The game API host of the environment in use: its own entry, else game.host; local play when
// both are empty (an empty entry counts as not set).
TEST(ClientSettingsTest, AnEmptyEnvironmentHostFallsBackToTheGameHost) {
    const struct {
        const char* toml;
        const char* releaseHost;
        // Follows the same rule with its own pair of keys: in the last row the empty hosts.account
        // gives way to account.host.
        const char* accountHost;
        // Depends on the game API host alone, so the last row stays local although an account host
        // is set. With env = "Debug" the debug host turns local play off while releaseHost stays
        // empty.
        bool local;
    } cases[] = {
        {"", "", "http://127.0.0.1:10800", true},
        {"[game]\nhost = \"https://game.example/\"\n", "https://game.example", "http://127.0.0.1:10800",
         false},
        {"[game]\nhost = \"https://game.example\"\n[hosts]\nrelease = \"https://release.example\"\n",
         "https://release.example", "http://127.0.0.1:10800", false},
        {"[hosts]\nrelease = \"https://release.example\"\n", "https://release.example",
         "http://127.0.0.1:10800", false},
        // Another environment's host does not count for this one.
        {"[hosts]\ndebug = \"http://10.0.0.2:8080\"\n", "", "http://127.0.0.1:10800", true},
        {"env = \"Debug\"\n[hosts]\ndebug = \"http://10.0.0.2:8080\"\n", "", "http://127.0.0.1:10800", false},
        {"[hosts]\naccount = \"\"\n[account]\nhost = \"https://account.example\"\n", "",
         "https://account.example", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toml);
        Settings settings = ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false);
        settings.MergeToml(c.toml, "test");
        const auto services = KestroCat::Config::GameServiceSettings::FromSettings(settings);
        EXPECT_EQ(services.releaseHost, c.releaseHost);
        EXPECT_EQ(services.accountHost, c.accountHost);
        EXPECT_EQ(ClientSettings::WantsLocal(settings), c.local);
    }
}

// Gives each test its own folder, since the test framework builds a new fixture object, and with
// it a new path, for every test.
class ClientSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a failed removal does not fail the
        // test.
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path Write(const std::string& name, const std::string& toml) const {
        const auto file = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load or a started client opens the file. A second call with the same name replaces the
        // content.
        std::ofstream(file) << toml;
        return file;
    }
    const std::filesystem::path dir = TestSupport::UniqueTempPath("kc-settings");
};

TEST_F(ClientSettingsFileTest, AKeyNoDefaultsFileDefinesIsReportedWithItsFileAndIgnored) {
    const auto file =
        Write("user.toml", "[client]\nlangauge = \"en\"\nlanguage = \"en\"\n[sound]\nvolume = 3\n"
                           // Unset by default but read by the client.
                           "[hosts]\naccount = \"https://account.example\"\n[rest]\nca_file = \"/ca.pem\"\n"
                           // A table of the player's own names.
                           "[analytics.remote_config]\nany_name = \"x\"\n");
    // Must exist before Load runs, because the warnings are logged during loading.
    TestSupport::LogCapture log;
    const Settings settings = ClientSettings::Load(KESTROCAT_SOURCE_ROOT, file, false);
    EXPECT_EQ(settings.GetString("client.language"), "en");
    EXPECT_TRUE(log.Contains(fmt::format("unknown setting \"client.langauge\" in {}", file.string())));
    EXPECT_TRUE(log.Contains(fmt::format("unknown setting \"sound.volume\" in {}", file.string())));
    // Exactly two: the misspelled key and the sound table's key. This is what shows that
    // hosts.account, rest.ca_file and the name under remote_config raise no warning.
    EXPECT_EQ(log.Count("unknown setting"), 2u);
}

TEST_F(ClientSettingsFileTest, AValueOfAnotherTypeThanTheDefaultStopsNamingKeyAndFile) {
    // Besides plain mismatches this covers a fraction where a whole number is the default, a list
    // in place of a string and a string in place of the whole hosts table.
    for (const char* toml : {"[client]\nwindow_width = \"wide\"\n", "[transport]\nport = 10810.5\n",
                             "[hosts]\nrelease = 1\n", "env = [\"Debug\"]\n", "hosts = \"x\"\n"}) {
        SCOPED_TRACE(toml);
        const auto file = Write("typed.toml", toml);
        try {
            ClientSettings::Load(KESTROCAT_SOURCE_ROOT, file, false);
            ADD_FAILURE() << "accepted";
        } catch (const KorvFramework::Utility::SettingsError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    // A whole number where a number with a fraction is the default is the same kind of value.
    const auto file = Write("number.toml", "[ads.sandbox]\nload_seconds = 2\n");
    EXPECT_NO_THROW(ClientSettings::Load(KESTROCAT_SOURCE_ROOT, file, false));
}

// The program itself: a command line or settings it cannot run with stop it at start with exit
// code 2 and a message naming what is wrong, in local play as well.
class ClientProgramRefusalTest : public ClientSettingsFileTest {
protected:
    // The data folder lies inside the fixture's folder, so TearDown removes it too.
    int Run(const std::string& arguments) { return RunClient(dir, dir / "data", arguments); }
    std::string Output() const { return ClientOutput(dir); }
};

TEST_F(ClientProgramRefusalTest, WhatCannotRunStopsWithTwoNamingIt) {
    // The members own their text because fmt::format returns temporaries, which would be gone
    // before the loop reads them. The files are written while the table is built, hence a
    // different name for each.
    const struct {
        std::string arguments;
        std::string named;
    } cases[] = {
        {fmt::format("--config '{}/missing.toml'", dir.string()), dir.string() + "/missing.toml"},
        {fmt::format("--local --config '{}'", Write("key.toml", "[transport]\nkey = \"short\"\n").string()),
         "transport.key"},
        {fmt::format("--local --config '{}'", Write("port.toml", "[transport]\nport = 0\n").string()),
         "transport.port"},
        {fmt::format("--local --config '{}'", Write("env.toml", "env = \"Staging\"\n").string()), "\"env\""},
        {fmt::format("--config '{}'", Write("type.toml", "[client]\nwindow_width = \"wide\"\n").string()),
         "client.window_width"},
        {"--autoplay 0", "--autoplay"},
        {"--autoplay -2", "--autoplay"},
        {"--frames -1", "--frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // A client ended by a signal gives -1 from RunClient, so a crash does not pass as a
        // refusal.
        EXPECT_EQ(Run(c.arguments), 2) << Output();
        EXPECT_NE(Output().find(c.named), std::string::npos) << Output();
    }
}

TEST_F(ClientProgramRefusalTest, AnUnknownKeyIsReportedAndThePlayGoesOn) {
    const auto file = Write("user.toml", "[client]\nlangauge = \"en\"\n");
    // The frame limit ends the run by itself, and exit code 0 shows that the unknown key did not
    // stop it.
    EXPECT_EQ(Run(fmt::format("--local --frames 2 --config '{}'", file.string())), 0) << Output();
    EXPECT_NE(Output().find(fmt::format("unknown setting \"client.langauge\" in {}", file.string())),
              std::string::npos)
        << Output();
}

} // namespace
} // namespace KestroCatAppTest
