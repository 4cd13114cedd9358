#include "app/client/ClientProgram.h"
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

    // The "crash_collection" record the analytics start wrote, or none.
    std::optional<nlohmann::json> CrashCollection() const {
        std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
        for (std::string line; std::getline(in, line);) {
            const auto record = nlohmann::json::parse(line, nullptr, false);
            if (record.is_object() && record.value("event", "") == "crash_collection") {
                return record;
            }
        }
        return std::nullopt;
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

    // The program's own lines are not what this test reads.
    std::fflush(stdout);
    const int savedOut = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);
    ::close(devNull);
    const int code = KestroCat::App::ClientProgram(options).Run();
    std::fflush(stdout);
    ::dup2(savedOut, STDOUT_FILENO);
    ::close(savedOut);
    ASSERT_EQ(code, 0);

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

} // namespace
} // namespace KestroCatAppTest
