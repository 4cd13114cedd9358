/*
 * Checks that the local server's secrets are generated once per folder, kept from other users,
 * replaced when the file is unusable, and passed on in the client settings. LoadOrCreate is called
 * repeatedly on the fixture's folder, so what is on disk decides whether values are read back or
 * made anew. The last test starts a LocalServer on that same folder and compares its settings text
 * with what the server itself reports.
 */
#include "app/client/LocalSecrets.h"

#include "app/client/LocalServer.h"
#include "framework/util/Settings.h"
#include "tests/support/TempPath.h"

#include <fstream>
#include <random>

#include <gtest/gtest.h>

namespace KestroCatAppTest {
namespace {

using KestroCat::App::LocalSecrets;

class LocalSecretsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = TestSupport::UniqueTempPath("kc-secrets"); }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::filesystem::path dir;
};

TEST_F(LocalSecretsTest, GeneratedOnceKeptPrivateAndReadBackTheSame) {
    const LocalSecrets first = LocalSecrets::LoadOrCreate(dir);
    EXPECT_TRUE(first.IsValid());
    const auto perms = std::filesystem::status(dir / LocalSecrets::FileName).permissions();
    // Masks out the owner's bits, so only access by group or others makes this fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    const LocalSecrets again = LocalSecrets::LoadOrCreate(dir);
    EXPECT_EQ(again.transportKey, first.transportKey);
    EXPECT_EQ(again.clientId, first.clientId);
    EXPECT_EQ(again.clientSecret, first.clientSecret);
    // Two machines (folders) never share them.
    TearDown();
    // The folder was just removed, so there is nothing to read back and new values have to be
    // generated, although the path is the same.
    const LocalSecrets other = LocalSecrets::LoadOrCreate(dir);
    EXPECT_NE(other.clientSecret, first.clientSecret);
}

TEST_F(LocalSecretsTest, AnUnusableFileIsReplaced) {
    // One text is not TOML at all, one parses but has no account section, and one names all three
    // values and is still refused.
    for (const char* broken :
         {"not toml [", "[transport]\nkey = \"short\"\n",
          "[transport]\nkey = \"abcdefgh\"\n[account]\nclient_id = \"XYZ\"\nclient_secret = \"\"\n"}) {
        // A stream does not create missing folders, so the folder has to exist before the broken
        // file is written.
        std::filesystem::create_directories(dir);
        std::ofstream(dir / LocalSecrets::FileName) << broken;
        EXPECT_TRUE(LocalSecrets::LoadOrCreate(dir).IsValid()) << broken;
    }
}

TEST_F(LocalSecretsTest, TheClientSettingsOfTheLocalServerCarryItsValues) {
    KestroCat::App::LocalServer server(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "config", dir,
                                       "[server]\nlog_level = \"warn\"\n");
    server.Start();
    // The settings go through the framework's own parser, so the key names as well as the values
    // must match what a reader of these settings asks for.
    const auto settings = KorvFramework::Utility::Settings::FromString(server.ClientSettingsToml());
    EXPECT_EQ(settings.GetString("transport.key"), server.Secrets().transportKey);
    EXPECT_EQ(settings.GetString("account.client_secret"), server.Secrets().clientSecret);
    EXPECT_EQ(settings.GetString("hosts.release"), server.HttpBase());
    EXPECT_EQ(settings.GetInt("transport.port"), server.Ports().socket);
    EXPECT_NE(server.Ports().http, 0);
    server.Stop();
}

} // namespace
} // namespace KestroCatAppTest
