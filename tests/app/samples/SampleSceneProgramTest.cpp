#include "app/echo/EchoServer.h"
#include "tests/support/TempPath.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

constexpr const char* BenchKey = "b3nchK3y";

// The program itself, headless, opening one sample scene with the settings and script given.
class SampleSceneProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::UniqueTempPath("kc-samples");
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    int Run(const std::string& scene, const std::string& settings, const std::string& script,
            const std::string& language = "en") {
        std::ofstream(dir / "settings.toml") << settings;
        std::ofstream(dir / "play.txt") << script;
        const std::string command = fmt::format(
            "env -u DISPLAY -u WAYLAND_DISPLAY KESTROCAT_DATA_DIR='{0}' XDG_CONFIG_HOME='{0}' "
            "KESTROCAT_CLIENT_LANGUAGE={3} '{1}' --headless --scene '{2}' --config '{0}/settings.toml' "
            "--script '{0}/play.txt' --screenshots '{0}/shots' > '{0}/out.txt' 2>&1",
            dir.string(), KESTROCAT_CLIENT_BINARY, scene, language);
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const {
        std::ifstream in(dir / "out.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(SampleSceneProgramTest, TheReleaseGameAndAnUnknownNameAreRefused) {
    EXPECT_EQ(Run("socket-bench", "env = \"Release\"\n", "quit\n"), 2);
    EXPECT_NE(Output().find("--scene is not part of the Release game"), std::string::npos) << Output();
    EXPECT_EQ(Run("no-such-scene", "env = \"Debug\"\n", "quit\n"), 2);
    EXPECT_NE(Output().find("no scene \"no-such-scene\""), std::string::npos) << Output();
    EXPECT_NE(Output().find("socket-bench"), std::string::npos) << Output();
}

TEST_F(SampleSceneProgramTest, TheSocketBenchTalksToTheEchoServer) {
    KestroCatEcho::EchoServer echo(BenchKey);
    const int port = echo.Start("127.0.0.1", 0);
    const std::string settings =
        fmt::format("env = \"Debug\"\n[samples]\nsocket_port = {}\nsocket_key = \"{}\"\n"
                    "socket_text = \"ping from the bench\"\nsocket_heartbeat_seconds = 1\n",
                    port, BenchKey);
    const std::string bench = "Canvas/Status";
    const int code = Run("socket-bench", settings,
                         "wait-for Canvas/Buttons/ConnectBtn 30\n"
                         "expect-text " +
                             bench +
                             "/StateRow/StateText Disconnected\n"
                             "tap Canvas/Buttons/ConnectBtn\n"
                             "wait-for " +
                             bench +
                             "/StateRow/ConnectedMark 10\n"
                             "expect-text " +
                             bench +
                             "/StateRow/StateText Connected\n"
                             "tap Canvas/Buttons/SendBtn\n"
                             "wait-for-text " +
                             bench +
                             "/LastTextRow/LastText 10 ping from the bench\n"
                             "wait 1.5\n"
                             "print " +
                             bench +
                             "/HeartbeatTextRow/HeartbeatText\n"
                             "print " +
                             bench +
                             "/RttTextRow/RttText\n"
                             "screenshot socket-bench\n"
                             "tap Canvas/Buttons/DisconnectBtn\n"
                             "wait 0.1\n"
                             "expect-text " +
                             bench +
                             "/StateRow/StateText Disconnected\n"
                             "expect-inactive " +
                             bench +
                             "/StateRow/ConnectedMark\n"
                             "quit\n");
    EXPECT_EQ(code, 0) << Output();
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "socket-bench.png"));
    // The text sent came back through the echo server, and at least one heartbeat was answered.
    EXPECT_GE(echo.Counters().messages, 2u);
    EXPECT_EQ(echo.Counters().connectionsAccepted, 1u);
    EXPECT_NE(Output().find("RttText: "), std::string::npos) << Output();
    EXPECT_EQ(Output().find("HeartbeatText: 0 answered"), std::string::npos) << Output();
}

} // namespace
