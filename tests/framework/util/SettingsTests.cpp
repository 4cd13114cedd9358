/*
 * Checks how settings are layered from TOML files, a user file and environment variables, and how
 * typed getters report problems. The fixture writes files into its own folder and passes them to
 * Settings::Load with a map standing for the environment. Files and map entries must therefore be
 * in place before Load is called. Failures surface as SettingsError, and many tests compare the
 * message because it has to lead the reader to the right key, variable or file.
 */
#include "framework/util/Settings.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

using KorvFramework::Utility::Settings;
using KorvFramework::Utility::SettingsError;

namespace {

// A private folder with settings files; the process environment is replaced by a map.
class UtilSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folder, which TearDown deletes.
        _dir = std::filesystem::temp_directory_path() /
               ("kc-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = _dir / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before anyone loads it.
        std::ofstream(path) << text;
        return path;
    }

    Settings Load(std::vector<std::filesystem::path> defaults,
                  std::optional<std::filesystem::path> user = {}) {
        Settings::LoadOptions options;
        options.defaultsFiles = std::move(defaults);
        options.userFile = std::move(user);
        // Without this, a settings file belonging to whoever runs the tests could change the
        // results.
        options.searchDefaultUserFile = false;
        // The lookup reads env through this while loading, and gives nullopt for a name that is
        // absent, which differs from a variable set to empty text.
        options.environment = [this](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
        };
        return Settings::Load(options);
    }

    std::map<std::string, std::string> env;
    std::filesystem::path _dir;
};

// The value types matter as much as the values, since they decide how environment text is read.
// The key is eight characters long and language is empty, which the length and non-empty checks
// rely on.
const char* Defaults = R"(
[transport]
key = "abcdefgh"
port = 10810
[client]
language = ""
fullscreen = false
scale = 1.5
[rules.box]
odds = [1, 2, 3]
)";

} // namespace

// Later layers win: port goes from 10810 to 20000 through the user file, and key ends as fromenv1
// although the defaults set it. A variable that matches no loaded key adds nothing.
TEST_F(UtilSettings, LayersOverrideInOrder) {
    const auto shared = Write("shared.toml", Defaults);
    const auto client = Write("client.toml", "[client]\nlanguage = \"en\"\n");
    const auto user = Write("user.toml", "[transport]\nport = 20000\n[client]\nfullscreen = true\n");
    env["KESTROCAT_TRANSPORT_KEY"] = "fromenv1";
    env["KESTROCAT_CLIENT_SCALE"] = "2";
    env["KESTROCAT_UNKNOWN_KEY"] = "ignored";

    const Settings settings = Load({shared, client}, user);
    EXPECT_EQ(settings.GetString("transport.key"), "fromenv1");
    EXPECT_EQ(settings.GetInt("transport.port"), 20000);
    EXPECT_EQ(settings.GetString("client.language"), "en");
    EXPECT_TRUE(settings.GetBool("client.fullscreen"));
    EXPECT_DOUBLE_EQ(settings.GetDouble("client.scale"), 2.0);
    EXPECT_EQ(settings.GetIntList("rules.box.odds"), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_FALSE(settings.Has("unknown.key"));
    EXPECT_EQ(settings.Sources().size(), 4u); // three files and the environment
}

TEST_F(UtilSettings, EnvironmentTextIsReadAsTheOverriddenType) {
    const auto file = Write("d.toml", Defaults);
    // The default decides the type, so 12x fails for an integer and half for a number. A list
    // cannot be overridden from the environment, whatever the text.
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"KESTROCAT_TRANSPORT_PORT", "12x", false},      {"KESTROCAT_TRANSPORT_PORT", "", false},
        {"KESTROCAT_TRANSPORT_PORT", "99", true},        {"KESTROCAT_CLIENT_FULLSCREEN", "yes", true},
        {"KESTROCAT_CLIENT_FULLSCREEN", "maybe", false}, {"KESTROCAT_CLIENT_SCALE", "0.5", true},
        {"KESTROCAT_CLIENT_SCALE", "half", false},       {"KESTROCAT_RULES_BOX_ODDS", "[1]", false},
    };
    for (const auto& [name, value, ok] : cases) {
        // Assigning the whole map drops the variable of the previous case, which would otherwise
        // still be applied.
        env = {{name, value}};
        if (ok) {
            EXPECT_NO_THROW(Load({file})) << name << "=" << value;
        } else {
            try {
                Load({file});
                // Unlike FAIL, this lets the loop go on to the remaining cases.
                ADD_FAILURE() << name << "=" << value << " was accepted";
            } catch (const SettingsError& e) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
            }
        }
    }
    env = {{"KESTROCAT_CLIENT_FULLSCREEN", "ON"}};
    EXPECT_TRUE(Load({file}).GetBool("client.fullscreen"));
}

TEST_F(UtilSettings, GetterErrorsNameTheKeyButNotTheValue) {
    const Settings settings = Settings::FromString(Defaults);
    // Returns the error text, or a fixed phrase when nothing was thrown, so a missing error shows
    // up as a plain mismatch.
    auto message = [&](auto&& call) {
        try {
            call();
        } catch (const SettingsError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { settings.GetString("transport.missing"); }),
              "setting \"transport.missing\" is missing");
    EXPECT_EQ(message([&] { settings.GetString("transport.port"); }),
              "setting \"transport.port\" is an integer, expected a string");
    EXPECT_EQ(message([&] { settings.GetInt("transport.key"); }),
              "setting \"transport.key\" is a string, expected an integer");
    // The key has 8 characters, not 16. The message must name the setting and its variable but
    // leave the value out, as it may be a secret that ends up in a log.
    const std::string lengthError = message([&] { settings.RequireLength("transport.key", 16); });
    EXPECT_NE(lengthError.find("transport.key"), std::string::npos);
    EXPECT_NE(lengthError.find("KESTROCAT_TRANSPORT_KEY"), std::string::npos);
    EXPECT_EQ(lengthError.find("abcdefgh"), std::string::npos);
    EXPECT_NE(message([&] { settings.RequireNonEmpty("client.language"); }).find("client.language"),
              std::string::npos);
    EXPECT_EQ(settings.RequireLength("transport.key", 8), "abcdefgh");
    EXPECT_EQ(settings.TryGetString("transport.nothing"), std::nullopt);
    EXPECT_EQ(settings.TryGetString("transport.key"), "abcdefgh");
    EXPECT_DOUBLE_EQ(settings.GetDouble("transport.port"), 10810.0); // integers read as numbers
}

TEST_F(UtilSettings, MissingOrBrokenFilesAreClearErrors) {
    EXPECT_THROW(Load({_dir / "absent.toml"}), SettingsError);
    const auto good = Write("good.toml", Defaults);
    // A user file is optional, but one that is named must exist.
    EXPECT_THROW(Load({good}, _dir / "no-user.toml"), SettingsError);
    const auto broken = Write("broken.toml", "[transport\nkey = 1\n");
    try {
        // The valid file goes first, so the message has to pick out the file that failed as well
        // as the line of the unclosed bracket.
        Load({good, broken});
        FAIL();
    } catch (const SettingsError& e) {
        EXPECT_NE(std::string(e.what()).find("broken.toml"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("line 1"), std::string::npos) << e.what();
    }
}

TEST_F(UtilSettings, MergeReplacesKeysAndKeepsSiblings) {
    Settings settings = Settings::FromString(Defaults);
    settings.MergeToml("[transport]\nkey = \"zzzzzzzz\"\n[extra]\non = true\n");
    EXPECT_EQ(settings.GetString("transport.key"), "zzzzzzzz");
    EXPECT_EQ(settings.GetInt("transport.port"), 10810);
    EXPECT_TRUE(settings.GetBool("extra.on"));
    // Lists are replaced as a whole and not joined, so [1, 2, 3] merged with [9] gives [9].
    settings.Merge(Settings::FromString("[rules.box]\nodds = [9]\n"));
    EXPECT_EQ(settings.GetIntList("rules.box.odds"), (std::vector<int64_t>{9}));
    EXPECT_THROW(settings.GetStringList("rules.box.odds"), SettingsError);
}

TEST_F(UtilSettings, ProjectDefaultsLoad) {
    // The committed files must parse and give the client its section.
    Settings::LoadOptions options;
    // The build has to define this macro as the source folder. User file and environment are both
    // switched off below, so the result depends on the project's files alone.
    options.defaultsFiles = Settings::ClientDefaultsFiles(KESTROCAT_SOURCE_ROOT);
    options.searchDefaultUserFile = false;
    options.readEnvironment = false;
    const Settings settings = Settings::Load(options);
    EXPECT_TRUE(settings.Has("client.language"));
}

TEST(UtilSettingsNames, EnvironmentNames) {
    EXPECT_EQ(Settings::EnvironmentName("transport.key"), "KESTROCAT_TRANSPORT_KEY");
    // A dot and an underscore both end up as an underscore, so a variable name cannot be turned
    // back into its key without knowing the keys.
    EXPECT_EQ(Settings::EnvironmentName("rules.box.regen_seconds"), "KESTROCAT_RULES_BOX_REGEN_SECONDS");
}
