/*
 * Runs the server binary as a child process, kills it with SIGKILL and starts it again on the same
 * database, to check that what it answered was already stored. The tests keep the expected state
 * themselves, updating it from the answers or by known amounts, and compare it with the playerInfo
 * that the next process sends on a handshake. One test goes through socket commands, the other
 * through the store's HTTP requests. The database may be SQLite or PostgreSQL, so the one direct
 * query handles both.
 */
#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"
#include "server/storage/postgres/PgConnection.h"
#include "tests/server/PgCluster.h"
#include "tests/server/TestPeer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <regex>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KestroCatServerTest::CrashRecoveryTests {

namespace {

// The real kestrocat-server as a child process, killed without warning.
class ServerProcess {
public:
    // Returns once the server has printed its first line, which carries the two ports it got. The
    // child's standard output is a pipe, so reading that line also serves as the wait for
    // readiness.
    explicit ServerProcess(const std::filesystem::path& configFile) {
        int out[2];
        if (pipe(out) != 0) {
            throw std::runtime_error("pipe failed");
        }
        // If fork fails, _pid is -1 and the parent's path still ends properly: the pipe has no
        // writer left, the read meets its end and the constructor throws.
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string defaults = std::string(KESTROCAT_SOURCE_ROOT) + "/config";
            execl(KESTROCAT_SERVER_BINARY, KESTROCAT_SERVER_BINARY, "--defaults", defaults.c_str(),
                  "--config", configFile.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and buffered output
            // inherited from the test process.
            _exit(127);
        }
        // The parent must give up its copy of the write end, or a child that dies before printing
        // would leave fgets waiting forever.
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256] = {};
        const bool ready = std::fgets(line, sizeof line, stream) != nullptr;
        std::fclose(stream);
        std::smatch match;
        const std::string text(line);
        if (!ready || !std::regex_search(text, match, std::regex("http=([0-9]+) socket=([0-9]+)"))) {
            // A constructor that throws gets no destructor call, so the child has to be ended
            // here.
            Kill();
            throw std::runtime_error("server did not start: " + text);
        }
        httpPort = std::stoi(match[1]);
        socketPort = std::stoi(match[2]);
    }

    ~ServerProcess() { Kill(); }

    // SIGKILL cannot be caught, so the server gets no chance to flush or shut down. waitpid
    // returns only when the process is gone, which lets the next one open the same database.
    // Resetting _pid makes a second call, such as the destructor's, do nothing; the check also
    // matters because kill with -1 would signal all processes this user may signal.
    void Kill() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

    // Sends the player's id in the atVo header and returns the parsed body. The HTTP status is not
    // looked at; callers check the code in "c".
    nlohmann::json Post(const std::string& path, const nlohmann::json& body, const std::string& unionId) {
        httplib::Client client("127.0.0.1", httpPort);
        httplib::Headers headers{{"atVo", nlohmann::json{{"unionId", unionId}}.dump()}};
        auto response = client.Post(path.c_str(), headers, body.dump(), "application/json");
        if (!response) {
            throw std::runtime_error("no answer from " + path);
        }
        return nlohmann::json::parse(response->body);
    }

    int httpPort = 0;
    int socketPort = 0;

private:
    pid_t _pid = -1;
};

// On a fresh database this handshake also creates the player, which the store test relies on
// before it looks up the casId.
KestroCat::Model::UserInfo Hello(SocketPeer& socket, const std::string& player = "cat-k") {
    socket.Send(SocketPeer::Command("handshake", player));
    auto info = socket.ReceiveType("playerInfo");
    if (!info) {
        throw std::runtime_error("no playerInfo");
    }
    return KestroCat::Model::UserInfo::FromJson((*info)["body"]);
}

// Port 0 lets the system choose free ports at each start. The temporary stream is closed at the
// end of its statement, so the file is complete before a server reads it.
std::filesystem::path WriteConfig(const std::string& database, const TempDir& dir) {
    const auto config = dir.Path() / "test.toml";
    std::ofstream(config) << "[server]\nhttp_listen = \"127.0.0.1:0\"\nsocket_listen = \"127.0.0.1:0\"\n"
                          << "admin_listen = \"\"\n"
                          << "database = \"" << database << "\"\nlog_level = \"off\"\n"
                          << "[transport]\nkey = \"" << TestKey << "\"\n";
    return config;
}

std::string CasIdOf(const std::string& database, const std::string& player) {
    if (KestroCatServer::Postgres::IsPostgresUri(database)) {
        KestroCatServer::Postgres::PgConnection conn(database, std::nullopt);
        auto q = conn.Run("SELECT cas_id FROM players WHERE union_id = $1",
                          KestroCatServer::Postgres::PgParams().Add(player));
        return q.Rows() == 1 ? q.Text(0, 0) : "";
    }
    return SQLite::Database(database)
        .execAndGet("SELECT cas_id FROM players WHERE union_id = '" + player + "'")
        .getString();
}

TEST(CrashRecovery, KilledServerKeepsExactlyWhatItConfirmed) {
    TempDir dir;
    const auto config = WriteConfig(TestDatabase(dir.Path() / "game.db"), dir);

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
        // Killed straight after the handshake, so the first round checks that a newly created
        // player is kept.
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
        // Nothing comes between answer and kill: a server that answered before storing would lose
        // the change, and the checks at the start of the following round would fail.
        server.Kill();
        const auto& body = (*answer)["body"];
        if (std::string(command) == "openBox") {
            pending = body["equipId"];
            --count;
        } else if (std::string(command) == "wear") {
            const auto piece =
                KestroCat::Model::Equipment::ParseEquipment(body["equipId"].get<std::string>());
            // Slots count from 1 and the array from 0, so slot 3 is worn[2].
            auto& slot = worn[static_cast<size_t>(piece.Slot()) - 1];
            // The old piece is read before the next line overwrites it through the reference. An
            // empty slot leaves nothing pending.
            pending = slot == "*" ? "" : slot;
            slot = body["equipId"];
        } else {
            // The sale answers with the new totals, not with the amounts gained.
            coin = body["coin"];
            exp = body["exp"];
            pending.clear();
        }
    }
}

// One store flow, a kill after every step: the order is created, gold bought, the purchase
// resent, the order credited and then sent again. Each confirmed step survives, and nothing
// is credited twice.
TEST(CrashRecovery, KilledBetweenStoreStepsCreditsEverythingOnce) {
    TempDir dir;
    const std::string database = TestDatabase(dir.Path() / "game.db");
    const auto config = WriteConfig(database, dir);
    const std::string player = "cat-store";
    int diamond = 0;
    int coin = 0;
    {
        ServerProcess server(config);
        SocketPeer socket(server.socketPort);
        const auto info = Hello(socket, player);
        diamond = info.BaseInfo.Gem;
        coin = info.BaseInfo.Coin;
    }
    const std::string casId = CasIdOf(database, player);
    ASSERT_FALSE(casId.empty());
    // The child process runs on the real clock, so the request times are taken from it.
    const int64_t t =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Built once and sent twice unchanged, so the second sending is the same request.
    const auto buy = BuyBody(player, "shop_diamond2coin_20", t);
    std::string order;

    // Captures the expected balances by reference, so each call compares with their value at that
    // moment.
    auto check = [&](ServerProcess& server, const char* when) {
        SocketPeer socket(server.socketPort);
        const auto info = Hello(socket, player);
        EXPECT_EQ(info.BaseInfo.Gem, diamond) << when;
        EXPECT_EQ(info.BaseInfo.Coin, coin) << when;
    };
    {
        // The kill of each step is the destructor at the end of its block.
        ServerProcess server(config);
        const auto created =
            server.Post("/sandbox/pay/v1/order",
                        {{"placementId", "a0c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5"}, {"casId", casId}}, "");
        ASSERT_EQ(created["c"], 0) << created;
        order = created["d"]["orderNum"];
    }
    {
        ServerProcess server(config);
        check(server, "after creating the order");
        const auto bought = server.Post("/order/v1/buy-production", buy, player);
        ASSERT_EQ(bought["c"], 0) << bought;
        diamond -= 20;
        coin += 2000;
        EXPECT_EQ(bought["d"]["diamond"], diamond);
    }
    {
        ServerProcess server(config);
        check(server, "after buying gold");
        // This process never saw the first request, so it can refuse the repeat only from what the
        // database holds.
        EXPECT_EQ(server.Post("/order/v1/buy-production", buy, player)["c"], 100014) << "resent purchase";
    }
    {
        ServerProcess server(config);
        check(server, "after the resent purchase");
        const auto credited =
            server.Post("/order/v1/saveOrder", SaveOrderBody(player, casId, order, t), player);
        ASSERT_EQ(credited["c"], 0) << credited;
        diamond += 60;
        EXPECT_EQ(credited["d"]["diamond"], diamond);
    }
    {
        ServerProcess server(config);
        check(server, "after crediting the order");
        // Another second makes this a new request for the same order, so the refusal has to come
        // from the order being credited already.
        EXPECT_EQ(server.Post("/order/v1/saveOrder", SaveOrderBody(player, casId, order, t + 1), player)["c"],
                  100014);
        EXPECT_EQ(server.Post("/order/v1/shopCenter", nullptr, player)["d"]["transactionRecord"],
                  nlohmann::json::array({"ads.diamond60"}));
    }
    ServerProcess server(config);
    // Over the whole flow the player has 40 diamonds more (-20 + 60) and 2,000 gold more than at
    // the start.
    check(server, "at the end");
}

} // namespace

} // namespace KestroCatServerTest::CrashRecoveryTests
