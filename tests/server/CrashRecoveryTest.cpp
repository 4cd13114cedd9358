#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"
#include "tests/server/TestPeer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace KestroCatServerTest;

namespace {

// The real kestrocat-server as a child process, killed without warning.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& configFile) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string defaults = std::string(KESTROCAT_SOURCE_ROOT) + "/config";
            execl(KESTROCAT_SERVER_BINARY, KESTROCAT_SERVER_BINARY, "--defaults", defaults.c_str(),
                  "--config", configFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        const bool ready = std::fgets(line, sizeof line, stream) != nullptr;
        std::fclose(stream);
        std::smatch match;
        const std::string text(line);
        if (!ready || !std::regex_search(text, match, std::regex("socket=([0-9]+)"))) {
            Kill();
            throw std::runtime_error("server did not start: " + text);
        }
        socketPort = std::stoi(match[1]);
    }

    ~ServerProcess() { Kill(); }

    void Kill() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

    int socketPort = 0;

private:
    pid_t _pid = -1;
};

KestroCat::Model::UserInfo Hello(SocketPeer& socket) {
    socket.Send(SocketPeer::Command("handshake", "cat-k"));
    auto info = socket.ReceiveType("playerInfo");
    if (!info) {
        throw std::runtime_error("no playerInfo");
    }
    return KestroCat::Model::UserInfo::FromJson((*info)["body"]);
}

TEST(CrashRecovery, KilledServerKeepsExactlyWhatItConfirmed) {
    TempDir dir;
    const auto config = dir.Path() / "test.toml";
    std::ofstream(config) << "[server]\nhttp_listen = \"127.0.0.1:0\"\nsocket_listen = \"127.0.0.1:0\"\n"
                          << "database = \"" << (dir.Path() / "game.db").string()
                          << "\"\nlog_level = \"off\"\n"
                          << "[transport]\nkey = \"" << TestKey << "\"\n";

    std::string pending;
    std::array<std::string, 12> worn;
    int coin = 0;
    int exp = 0;
    int count = 0;
    {
        ServerProcess server(config);
        SocketPeer socket(server.socketPort);
        const auto info = Hello(socket);
        coin = info.BaseInfo.Coin;
        count = info.BoxInfo.Count;
        worn.fill("*");
        server.Kill();
    }
    // Each round: restart, check the record, run one command, kill right after its answer.
    const char* commands[] = {"openBox", "wear", "openBox", "sale", "openBox", "wear", "openBox"};
    for (const char* planned : commands) {
        // A wear into an occupied slot leaves the old piece pending; sell it instead of
        // opening, which would (rightly) be refused.
        const char* command = std::string(planned) == "openBox" && !pending.empty() ? "sale" : planned;
        ServerProcess server(config);
        SocketPeer socket(server.socketPort);
        const auto info = Hello(socket);
        ASSERT_EQ(info.BaseInfo.Coin, coin) << "before " << command;
        ASSERT_EQ(info.BaseInfo.AllExp, exp);
        ASSERT_EQ(info.BoxInfo.Count, count);
        ASSERT_EQ(info.BoxInfo.Equipment, pending);
        for (size_t slot = 0; slot < worn.size(); ++slot) {
            ASSERT_EQ(info.EquipmentsStr[slot], worn[slot]) << "slot " << slot + 1;
        }

        socket.Send(SocketPeer::Command(command, "cat-k"));
        auto answer = socket.ReceiveType(command);
        ASSERT_TRUE(answer) << command;
        server.Kill();
        const auto& body = (*answer)["body"];
        if (std::string(command) == "openBox") {
            pending = body["equipId"];
            --count;
        } else if (std::string(command) == "wear") {
            const auto piece =
                KestroCat::Model::Equipment::ParseEquipment(body["equipId"].get<std::string>());
            auto& slot = worn[static_cast<size_t>(piece.Slot()) - 1];
            pending = slot == "*" ? "" : slot;
            slot = body["equipId"];
        } else {
            coin = body["coin"];
            exp = body["exp"];
            pending.clear();
        }
    }
}

} // namespace
