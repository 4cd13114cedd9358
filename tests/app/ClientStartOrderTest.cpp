#include "app/client/ClientProgram.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/SceneManager.h"
#include "framework/KorvEntry.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "tests/support/TempPath.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace KestroCatAppTest {
namespace {

// Runs the program with its own lines sent away (they are not what these tests read).
int RunQuietly(const KestroCat::App::ClientOptions& options) {
    std::fflush(stdout);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(devNull);
    const int code = KestroCat::App::ClientProgram(options).Run();
    std::fflush(stdout);
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
    return code;
}

// The "crash_collection" record the analytics start wrote, or none.
std::optional<nlohmann::json> CrashCollection() {
    std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
    for (std::string line; std::getline(in, line);) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("event", "") == "crash_collection") {
            return record;
        }
    }
    return std::nullopt;
}

struct EnvCase {
    const char* env;
    bool collectsCrashes;
};

void PrintTo(const EnvCase& value, std::ostream* out) {
    *out << value.env;
}

// The whole program for a few frames, with the environment given in a settings file: the
// analytics that the entry object starts must already see that environment.
class ClientStartOrderTest : public ::testing::TestWithParam<EnvCase> {
protected:
    void SetUp() override {
        dir = TestSupport::UniqueTempPath("kc-start-order");
        std::filesystem::create_directories(dir);
        setenv("KESTROCAT_DATA_DIR", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::filesystem::path dir;
};

TEST_P(ClientStartOrderTest, TheAnalyticsStartInTheConfiguredEnvironment) {
    std::ofstream(dir / "env.toml") << "env = \"" << GetParam().env << "\"\n";
    KestroCat::App::ClientOptions options;
    options.local = true;
    options.virtualClock = true;
    options.headless = true;
    options.frames = 3;
    options.configFile = dir / "env.toml";
    options.screenshots = dir / "shots";

    ASSERT_EQ(RunQuietly(options), 0);

    const auto record = CrashCollection();
    ASSERT_TRUE(record.has_value()) << "the analytics never started";
    EXPECT_EQ(record->value("enabled", !GetParam().collectsCrashes), GetParam().collectsCrashes)
        << record->dump();
}

INSTANTIATE_TEST_SUITE_P(Environments, ClientStartOrderTest,
                         ::testing::Values(EnvCase{"Debug", false}, EnvCase{"Pre", true}),
                         [](const ::testing::TestParamInfo<EnvCase>& info) {
                             return std::string(info.param.env);
                         });

// Programs one after another in one process, each on a fresh data folder: each must start as the
// only one ever did. An entry object, a screen or a frame hook left by the program before would
// keep the next one's entry object from starting its analytics and its first-game flag.
TEST(ClientProgramInOneProcessTest, EachProgramStartsFromAnEmptySceneAndLeavesOne) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("program " + std::to_string(run));
        const std::filesystem::path dir = TestSupport::UniqueTempPath("kc-twice");
        std::filesystem::create_directories(dir);
        setenv("KESTROCAT_DATA_DIR", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        KestroCat::App::ClientOptions options;
        options.local = true;
        options.virtualClock = true;
        options.headless = true;
        options.frames = 3;
        options.screenshots = dir / "shots";

        ASSERT_EQ(RunQuietly(options), 0);
        EXPECT_TRUE(CrashCollection().has_value()) << "the analytics never started";
        EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt("first_game_firebase"), 1);
        EXPECT_EQ(KorvFramework::KorvEntry::Instance(), nullptr) << "the entry object outlived its program";
        EXPECT_EQ(Engine::SceneManager::Persistent().RootCount(), 0u);
        EXPECT_EQ(Engine::SceneManager::Current().RootCount(), 0u);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

} // namespace
} // namespace KestroCatAppTest
