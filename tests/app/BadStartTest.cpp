// The client program's start over what a player can get wrong: settings files, KESTROCAT_*
// variables and the data folder. Every case either stops with exit code 2 or plays on, and in both
// it says what is wrong by the key, variable or folder, and the per-device store it found is still
// there, unchanged, afterwards.
#include "app/client/ClientSettings.h"
#include "app/client/DataFolderLock.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/util/Settings.h"
#include "framework/util/SettingsTable.h"
#include "server/ServerSettings.h"
#include "tests/support/TempPath.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <SQLiteCpp/Database.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KestroCatAppTest {
namespace {

namespace fs = std::filesystem;

// What a player's earlier sessions left in the store; every case checks it is still there.
constexpr const char* StoreSeed = "{\n\t\"kept-by-test\": \"an earlier session\",\n\t\"volume\": 7\n}";

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Single quotes for the shell.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

struct StartOutcome {
    int exitCode = -1;
    std::string output;
};

class BadStartTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    // A data folder holding the seeded store.
    fs::path SeededFolder(const std::string& name) const {
        const fs::path folder = dir / name;
        fs::create_directories(folder);
        std::ofstream(folder / Engine::KeyValueStore::kFileName) << StoreSeed;
        return folder;
    }

    fs::path Write(const std::string& name, const std::string& content) const {
        const fs::path file = dir / name;
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    // The shell command of one headless start on `data` that plays a few frames; `environment`
    // are NAME=value words put before it.
    std::string Command(const fs::path& data, const std::string& environment, const std::string& arguments,
                        const fs::path& output) const {
        // In the test's folder, so a relative data folder a case names lands there too.
        return fmt::format(
            "cd {0} && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME={0} KESTROCAT_DATA_DIR={1} {2} "
            "{3} --headless --frames 2 {4} > {5} 2>&1",
            ShellQuoted(dir.string()), ShellQuoted(data.string()), environment,
            ShellQuoted(KESTROCAT_CLIENT_BINARY), arguments, ShellQuoted(output.string()));
    }

    static StartOutcome RunShell(const std::string& command, const fs::path& output) {
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(output)};
    }

    StartOutcome Run(const fs::path& data, const std::string& environment,
                     const std::string& arguments) const {
        const fs::path output = dir / (data.filename().string() + ".out");
        return RunShell(Command(data, environment, arguments, output), output);
    }

    // The store holds the seed's values, read as the client reads it.
    static void ExpectStoreKept(const fs::path& folder) {
        const std::string text = ReadWholeFile(folder / Engine::KeyValueStore::kFileName);
        const auto store = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(store.is_object()) << "not a store any more: " << text;
        EXPECT_EQ(store.value("kept-by-test", ""), "an earlier session") << text;
        EXPECT_EQ(store.value("volume", 0), 7) << text;
        EXPECT_FALSE(fs::exists(folder.string() + "/prefs.json.corrupt"));
    }

    const fs::path dir = TestSupport::UniqueTempPath("kc-bad-start");
};

TEST_F(BadStartTest, SettingsFilesThatAreWrongStopOrWarnNamingTheKeyAndKeepTheStore) {
    const struct {
        const char* name;
        std::string content;
        int exitCode;
        std::vector<std::string> named; // every text must appear in the output
    } cases[] = {
        {"malformed", "[client\nwindow_width = 540\n", 2, {"malformed.toml", "line 1"}},
        {"unclosed-text", "env = \"Release\n", 2, {"unclosed-text.toml"}},
        {"not-text", std::string("\xff\xfe\x00\x01[client]", 10), 2, {"not-text.toml"}},
        {"duplicate-key", "[transport]\nport = 1\nport = 2\n", 2, {"duplicate-key.toml"}},
        {"unknown-key", "[client]\nwindow_widht = 600\n", 0, {"unknown setting \"client.window_widht\""}},
        {"unknown-table", "[sound]\nvolume = 3\n", 0, {"unknown setting \"sound.volume\""}},
        {"wrong-type-number", "[client]\nwindow_width = \"wide\"\n", 2, {"\"client.window_width\""}},
        {"wrong-type-text", "[hosts]\nrelease = 8080\n", 2, {"\"hosts.release\""}},
        {"wrong-type-table", "client = \"all\"\n", 2, {"\"client\""}},
        {"wrong-type-bool",
         "[analytics.sandbox]\ndependencies_available = \"yes\"\n",
         2,
         {"\"analytics.sandbox.dependencies_available\""}},
        {"port-out-of-range", "[transport]\nport = 70000\n", 2, {"\"transport.port\"", "70000"}},
        {"window-out-of-range", "[client]\nwindow_height = 0\n", 2, {"\"client.window_height\""}},
        {"env-unknown", "env = \"Production\"\n", 2, {"\"env\""}},
        {"key-length", "[transport]\nkey = \"seven77\"\n", 2, {"\"transport.key\""}},
        {"host-not-an-address", "[game]\nhost = \"game.example\"\n", 2, {"\"game.host\""}},
        {"host-blank", "[hosts]\nrelease = \"https://game example\"\n", 2, {"\"hosts.release\""}},
        {"host-bad-port", "[hosts]\naccount = \"http://127.0.0.1:99999\"\n", 2, {"\"hosts.account\""}},
        {"language-unknown", "[client]\nlanguage = \"xx-YY\"\n", 0, {"\"client.language\"", "xx-YY"}},
        {"identifier-malformed", "[pay]\napp_id = \"not hex\"\n", 0, {"pay.app_id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = SeededFolder(c.name);
        const fs::path file = Write(std::string(c.name) + ".toml", c.content);
        const StartOutcome outcome = Run(data, "", "--config " + ShellQuoted(file.string()));
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        for (const std::string& text : c.named) {
            EXPECT_NE(outcome.output.find(text), std::string::npos) << text << " in:\n" << outcome.output;
        }
        ExpectStoreKept(data);
    }
}

// String settings that take any text, or that local play (the start of this test) replaces with its
// own values: junk in them is not an error of the start.
const std::set<std::string>& AnyTextKeys() {
    static const std::set<std::string> keys{
        // Local play generates its own key and credentials and its own addresses.
        "account.client_id",
        "account.client_secret",
        "server.http_listen",
        "server.socket_listen",
        "server.admin_listen",
        "server.host_info",
        // A file name in the data folder, and a password file only PostgreSQL reads.
        "server.database",
        "server.database_password_file",
        // A relative data folder is one under the working directory.
        "client.data_dir",
        // Opaque tokens of the mobile advert SDK, unused on the desktop.
        "ads.korvmobiApiToken_droid",
        "ads.korvmobiAppKey_droid",
        "ads.korvmobiApiToken_iOS",
        "ads.korvmobiAppKey_iOS",
        // The desktop advert and payment sandboxes: what they show and where a promo points.
        "ads.standalone_promo_video_url",
        "ads.standalone_promo_click_url",
        "ads.sandbox.reward_amount",
        "pay.sandbox.service_url",
    };
    return keys;
}

// The sample scenes' own settings ([samples]), read only when a scene opens, not at the game's
// start.
bool ForTheSampleScenes(const std::string& key) {
    return key.starts_with("samples.");
}

struct VariableCase {
    std::string key;
    std::string variable;
    bool text = false; // a string setting
};

std::vector<VariableCase> EveryVariable() {
    using KorvFramework::Utility::Settings;
    std::vector<VariableCase> cases;
    std::set<std::string> seen;
    const auto add = [&](const Settings& settings) {
        for (const std::string& key : settings.Keys()) {
            if (seen.insert(key).second) {
                cases.push_back(
                    {key, Settings::EnvironmentName(key), settings.Table().at_path(key).is_string()});
            }
        }
    };
    add(KestroCat::App::ClientSettings::Load(KESTROCAT_SOURCE_ROOT, std::nullopt, false));
    // Local play hands the embedded server the same variables.
    add(KestroCatServer::ServerSettings::LoadLayers(fs::path(KESTROCAT_SOURCE_ROOT) / "config", std::nullopt,
                                                    false));
    return cases;
}

TEST_F(BadStartTest, JunkInEveryVariableStopsOrIsNamedAndKeepsTheStore) {
    const std::vector<VariableCase> cases = EveryVariable();
    ASSERT_GT(cases.size(), 20u);
    // Starts are a second or so each and mostly wait: a few at a time.
    const unsigned parallel = std::clamp(std::thread::hardware_concurrency(), 2u, 6u);
    const std::string junk = "junk %&*\x01";
    std::vector<std::future<StartOutcome>> running;
    std::vector<StartOutcome> outcomes(cases.size());
    for (size_t i = 0; i < cases.size(); i += parallel) {
        running.clear();
        for (size_t j = i; j < std::min(cases.size(), i + parallel); ++j) {
            const fs::path data = SeededFolder("var-" + cases[j].key);
            const std::string command =
                Command(data, cases[j].variable + "=" + ShellQuoted(junk), "", data.string() + ".out");
            running.push_back(std::async(std::launch::async, [command, output = data.string() + ".out"] {
                return RunShell(command, output);
            }));
        }
        for (size_t j = 0; j < running.size(); ++j) {
            outcomes[i + j] = running[j].get();
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const VariableCase& c = cases[i];
        const StartOutcome& outcome = outcomes[i];
        SCOPED_TRACE(c.variable);
        const bool named = outcome.output.find(c.variable) != std::string::npos ||
                           outcome.output.find("\"" + c.key + "\"") != std::string::npos;
        if (outcome.exitCode == 2) {
            EXPECT_TRUE(named) << "refused without naming it:\n" << outcome.output;
        } else {
            EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
            // Junk is never a number, a yes/no or a list.
            EXPECT_TRUE(c.text) << "a value of another type was taken:\n" << outcome.output;
            EXPECT_TRUE(named || AnyTextKeys().contains(c.key) || ForTheSampleScenes(c.key))
                << "taken silently:\n"
                << outcome.output;
        }
        ExpectStoreKept(dir / ("var-" + c.key));
    }
}

TEST_F(BadStartTest, JunkInThePathVariablesIsNamed) {
    const struct {
        const char* environment;
        int exitCode;
        const char* named;
    } cases[] = {
        // The assets and the font: neither is where the variable says.
        {"KESTROCAT_SOURCE_ROOT=/nonexistent/kc-root", 2, "/nonexistent/kc-root"},
        {"KESTROCAT_FONT=/nonexistent/kc-font.ttf", 2, "/nonexistent/kc-font.ttf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        const fs::path data = SeededFolder("path");
        const StartOutcome outcome = Run(data, c.environment, "");
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_NE(outcome.output.find(c.named), std::string::npos) << outcome.output;
        ExpectStoreKept(data);
    }
}

TEST_F(BadStartTest, ADataFolderThatIsMissingIsMadeAndOneThatCannotBeIsNamed) {
    // Missing with missing parents: made, for its owner only.
    const fs::path deep = dir / "missing" / "a" / "b";
    StartOutcome outcome = Run(deep, "", "");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_TRUE(fs::exists(deep / Engine::KeyValueStore::kFileName));
    EXPECT_EQ(fs::status(deep).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    // Below a file: it cannot be.
    const fs::path file = Write("a-file", "x");
    outcome = Run(file / "data", "", "");
    EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("data folder " + (file / "data").string()), std::string::npos)
        << outcome.output;
}

// A small file system of the test's own, in a mount namespace of its own (as root, or as a user
// allowed to make namespaces), so the mounts vanish with the shell whatever happens.
std::optional<std::string> MountNamespacePrefix() {
    for (const char* prefix :
         {"unshare --mount --propagation private", "unshare --user --map-root-user --mount"}) {
        if (std::system(
                fmt::format("{} sh -c 'mount -t tmpfs -o size=64k none /tmp 2>/dev/null' >/dev/null 2>&1",
                            prefix)
                    .c_str()) == 0) {
            return std::string(prefix);
        }
    }
    return std::nullopt;
}

TEST_F(BadStartTest, AReadOnlyOrFullDataFolderIsNamedAndTheStoreKept) {
    const auto prefix = MountNamespacePrefix();
    if (!prefix) {
        GTEST_SKIP() << "cannot mount a small file system here (needs root or user namespaces)";
    }
    const struct {
        const char* name;
        const char* spoil; // shell commands run on $D after the first session, before the second
    } cases[] = {
        {"read-only", "mount -o remount,ro \"$D\""},
        {"full", "dd if=/dev/zero of=\"$D/filler\" bs=4k >/dev/null 2>&1; true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / c.name;
        const fs::path kept = dir / (std::string(c.name) + "-kept");
        fs::create_directories(data);
        fs::create_directories(kept);
        const fs::path first = dir / (std::string(c.name) + "-first.out");
        const fs::path second = dir / (std::string(c.name) + "-second.out");
        // A first session fills the folder as a player's would (database, secrets, identifier),
        // the store gets the seed, the folder is spoilt, a second session starts on it, and what
        // the store holds then is copied out before the namespace and its mount go.
        const std::string script = fmt::format(
            "D={0}; mount -t tmpfs -o size=1m,mode=0700 none \"$D\" || exit 90; {1} || exit 91; "
            "printf '%s' {2} > \"$D/prefs.json\"; {3}; {4}; echo $? > {5}; cp \"$D/prefs.json\" {6}/",
            ShellQuoted(data.string()), Command(data, "", "", first), ShellQuoted(StoreSeed), c.spoil,
            Command(data, "", "", second), ShellQuoted((dir / (std::string(c.name) + ".rc")).string()),
            ShellQuoted(kept.string()));
        const int status = std::system(fmt::format("{} sh -c {}", *prefix, ShellQuoted(script)).c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the set-up failed (" << WEXITSTATUS(status) << "):\n"
            << ReadWholeFile(first);
        const std::string output = ReadWholeFile(second);
        const std::string rc = ReadWholeFile(dir / (std::string(c.name) + ".rc"));
        EXPECT_EQ(rc, "2\n") << output;
        EXPECT_NE(output.find(data.string()), std::string::npos) << output;
        ExpectStoreKept(kept);
    }
}

// A second client on a folder in use stops naming it; the first, even killed, leaves a store and
// a database that the next client opens.
TEST_F(BadStartTest, TwoClientsOnOneDataFolderDoNotShareIt) {
    const fs::path data = SeededFolder("shared");
    const fs::path firstOutput = dir / "first.out";
    const std::string command = fmt::format(
        "exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME={0} KESTROCAT_DATA_DIR={1} {2} --headless "
        "--frames 100000000 > {3} 2>&1",
        ShellQuoted(dir.string()), ShellQuoted(data.string()), ShellQuoted(KESTROCAT_CLIENT_BINARY),
        ShellQuoted(firstOutput.string()));
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Playing: the first one holds the folder and has its server up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadWholeFile(firstOutput).find("KestroCat: playing") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(ReadWholeFile(firstOutput).find("KestroCat: playing"), std::string::npos)
        << ReadWholeFile(firstOutput);

    const StartOutcome second = Run(data, "", "");
    EXPECT_EQ(second.exitCode, 2) << second.output;
    EXPECT_NE(second.output.find(fmt::format("the data folder {} is in use", data.string())),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find(fmt::format("process {}", first)), std::string::npos) << second.output;

    ::kill(first, SIGKILL);
    int status = 0;
    ::waitpid(first, &status, 0);
    ExpectStoreKept(data);
    // The lock went with the process; the next client plays on what the killed one left.
    const StartOutcome after = Run(data, "", "");
    EXPECT_EQ(after.exitCode, 0) << after.output;
    ExpectStoreKept(data);
    SQLite::Database database((data / "kestrocat-server.db").string(), SQLite::OPEN_READONLY);
    EXPECT_EQ(database.execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_GE(database.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").getInt(), 1);
}

} // namespace
} // namespace KestroCatAppTest
