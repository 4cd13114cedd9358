#include "app/client/ClientProgram.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/net/socket/SocketClient.h"
#include "game/core/socket/SocketManager.h"
#include "tests/support/TempPath.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>

#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KestroCatAppTest {
namespace {

// How the player ends the game.
enum class Ending { CloseWindow, Interrupt, Terminate };

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The whole program in this process, in a window on SDL's display-less driver, ended while it
// plays on the main screen, the way a player or the system ends it.
class ClientQuitTest : public ::testing::TestWithParam<Ending> {
protected:
    void SetUp() override {
        dir = TestSupport::UniqueTempPath("kc-quit");
        std::filesystem::create_directories(dir);
        setenv("KESTROCAT_DATA_DIR", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Only names a display, so that the program opens its window on the dummy driver.
        setenv("DISPLAY", ":kestrocat-test", 1);
        unsetenv("WAYLAND_DISPLAY");
        // The video system would also open desktop-bus links, whose library keeps buffers for the
        // process; the game needs none.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kestrocat-test", 1);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kestrocat-test", 1);
    }
    void TearDown() override {
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // Runs the program with its output in out.txt; `whilePlaying` runs on another thread once the
    // script has seen the main screen.
    int RunProgram(const std::function<void()>& whilePlaying) {
        // The virtual clock runs frames as fast as they go, while the way to the main screen waits on
        // the embedded server's answers in real time: on a loaded machine a budget of a minute of
        // game time is gone in a tenth of a second. The wait for the main screen lasts as long as
        // the frame limit lets it; the limit still ends a run that never gets there.
        std::ofstream(dir / "play.txt")
            << "wait-for Canvas/KestroCatMainPanel " << kFrameLimit / 60 << "\nwait 100000\n";
        KestroCat::App::ClientOptions options;
        options.local = true;
        options.virtualClock = true;
        options.frames = kFrameLimit;
        options.script = dir / "play.txt";
        options.screenshots = dir / "shots";

        std::fflush(stdout);
        const int savedOut = ::dup(STDOUT_FILENO);
        const int outFd = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(outFd, STDOUT_FILENO);
        ::close(outFd);
        std::atomic<bool> done{false};
        std::thread helper([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!done && std::chrono::steady_clock::now() < deadline) {
                if (ReadFile(dir / "out.txt").find("ok 1: wait-for") != std::string::npos) {
                    sawMainScreen = true;
                    whilePlaying();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // Never reached the main screen: end the run instead of waiting for its frame limit.
            End(Ending::CloseWindow);
        });
        // Kept past Run, so the test can look at the services the run ended with.
        program.emplace(options);
        const int code = program->Run();
        done = true;
        helper.join();
        std::fflush(stdout);
        ::dup2(savedOut, STDOUT_FILENO);
        ::close(savedOut);
        output = ReadFile(dir / "out.txt");
        return code;
    }

    static void End(Ending ending) {
        switch (ending) {
        case Ending::CloseWindow: {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
        case Ending::Interrupt:
            ::kill(::getpid(), SIGINT);
            break;
        case Ending::Terminate:
            ::kill(::getpid(), SIGTERM);
            break;
        }
    }

    static constexpr uint64_t kFrameLimit = 200000;
    std::optional<KestroCat::App::ClientProgram> program;
    std::filesystem::path dir;
    std::atomic<bool> sawMainScreen{false};
    std::string output;
};

TEST_P(ClientQuitTest, EndsTheLoopDisconnectsWritesTheStoreAndStopsTheServer) {
    const std::filesystem::path prefs = dir / Engine::KeyValueStore::kFileName;
    const int code = RunProgram([&] {
        // A write that fails while playing (a directory stands where the file goes) is kept in
        // memory; quitting writes it. The game writes the store from its own thread meanwhile: a
        // write of its own between the removal and the directory puts the file back, so both are
        // tried again until the directory stands (from then on every write fails until it goes).
        std::error_code error;
        bool blocked = false;
        for (int attempt = 0; attempt < 100 && !blocked; ++attempt) {
            std::filesystem::remove(prefs, error);
            blocked = std::filesystem::create_directories(prefs / "blocked", error);
        }
        EXPECT_TRUE(blocked) << "no directory could be put where the store goes: " << error.message();
        Engine::KeyValueStore::Instance().SetString("quit.check", "kept");
        std::filesystem::remove_all(prefs, error);
        End(GetParam());
    });
    ASSERT_TRUE(sawMainScreen) << output;
    EXPECT_EQ(code, 1) << "the script was cut short, so it did not pass\n" << output;
    EXPECT_NE(output.find("playing in a window"), std::string::npos) << output;

    const std::regex ran("ran ([0-9]+) frames");
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(output, frames, ran)) << output;
    EXPECT_LT(std::stoull(frames[1].str()), kFrameLimit) << "the loop ran to its frame limit";

    auto* client = KestroCat::Socket::SocketManager::Instance().Client();
    ASSERT_NE(client, nullptr) << "the game never started its socket";
    EXPECT_EQ(client->CurrentClient(), nullptr) << "the connection is still open";
    EXPECT_FALSE(client->IsHeartbeatRunning());
    EXPECT_FALSE(client->IsReconnecting());

    const std::string stored = ReadFile(prefs);
    EXPECT_NE(stored.find("\"quit.check\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"first_game_firebase\""), std::string::npos) << stored;

    std::smatch port;
    ASSERT_TRUE(std::regex_search(output, port, std::regex("socket port ([0-9]+)"))) << output;
    EXPECT_FALSE(Accepts(std::stoi(port[1].str()))) << "the embedded server still listens";
}

INSTANTIATE_TEST_SUITE_P(Endings, ClientQuitTest,
                         ::testing::Values(Ending::CloseWindow, Ending::Interrupt, Ending::Terminate),
                         [](const ::testing::TestParamInfo<Ending>& info) {
                             switch (info.param) {
                             case Ending::CloseWindow:
                                 return "CloseWindow";
                             case Ending::Interrupt:
                                 return "Interrupt";
                             default:
                                 return "Terminate";
                             }
                         });

} // namespace
} // namespace KestroCatAppTest
