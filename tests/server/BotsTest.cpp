// kestrocat-bots against an in-process server: the whole session of each bot reaches the
// server (device login, registration, main page, socket), its purchases go through the sandbox
// payment service and are credited as its journal says, and the fleet refuses to aim anywhere
// but this machine.
#include "tests/server/TestPeer.h"

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace KestroCatServerTest::BotsTests {

namespace {

CommandRun RunFleet(const std::string& arguments) {
    return Output(std::string(KESTROCAT_BOTS_BINARY) + " --no-progress " + arguments + " 2>&1");
}

// The count column of `kind`'s row in the summary table, or -1 without one.
long long RowCount(const std::string& output, const std::string& kind) {
    std::smatch match;
    if (std::regex_search(output, match, std::regex("\n" + kind + " +([0-9]+) "))) {
        return std::stoll(match[1]);
    }
    return -1;
}

std::string FleetCredentials() {
    return std::string("--key '") + TestKey + "' --client-id " + TestClientId + " --client-secret " +
           TestSecret;
}

int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(Bots, PlayWholeSessionsFromDeviceLoginToTheCoreLoop) {
    ServerUnderTest server;
    server.now = WallClockMs(); // the request token's signature is checked against this clock
    const auto run = RunFleet(FleetCredentials() + " --http 127.0.0.1:" + std::to_string(server.ports.http) +
                              " --socket 127.0.0.1:" + std::to_string(server.ports.socket) +
                              " --bots 3 --commands 200 --seconds 30 --heartbeat 0.01 --prefix fleet");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("errors 0 (logins 0), reconnections 0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("held=3 "), std::string::npos) << run.output;
    for (const char* step : {"/api/rt", "/login/third", "/cat/v1/checkUserRegister", "/kestro/v1/index"}) {
        EXPECT_EQ(RowCount(run.output, step), 3) << step << "\n" << run.output;
    }
    EXPECT_EQ(RowCount(run.output, "handshake"), 3) << run.output;
    EXPECT_GT(RowCount(run.output, "openBox"), 0) << run.output;
    EXPECT_GT(RowCount(run.output, "heartbeat"), 0) << run.output;
    for (const char* player : {"fleet-0", "fleet-1", "fleet-2"}) {
        const auto record = server.Record(player);
        EXPECT_FALSE(record.casId.empty()) << player << " registered through its account";
        EXPECT_FALSE(record.openId.empty()) << player;
        EXPECT_LT(record.boxCount, server.server->Settings().rules.startBoxCount)
            << player << " opened boxes";
    }
}

struct JournalLine {
    std::string player;
    std::string event;
    std::string command;
    nlohmann::json body;
};

std::vector<JournalLine> ReadJournal(const std::filesystem::path& path) {
    std::vector<JournalLine> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        size_t from = 0;
        for (int i = 0; i < 4; ++i) {
            const size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab - from));
            from = tab == std::string::npos ? line.size() : tab + 1;
        }
        lines.push_back({fields[1], fields[2], fields[3], nlohmann::json::parse(line.substr(from))});
    }
    return lines;
}

TEST(Bots, BuyThroughTheSandboxPaymentServiceAndJournalEveryOrder) {
    ServerUnderTest server;
    server.now = WallClockMs(); // the orders' request times are checked against this clock
    const auto journal = server.dir.Path() / "journal.tsv";
    // Three purchases each: after the 10th, 20th and 30th command; the 40th ends the bot.
    const auto run =
        RunFleet(FleetCredentials() + " --settings " + KESTROCAT_SOURCE_ROOT +
                 "/config/server.toml --http 127.0.0.1:" + std::to_string(server.ports.http) +
                 " --socket 127.0.0.1:" + std::to_string(server.ports.socket) +
                 " --bots 2 --commands 40 --buy-every 10 --seconds 30 --heartbeat 0 --prefix buyer"
                 " --journal " +
                 journal.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(
        run.output.find("purchases: orders made 6, not made 0, credited 6, refused 0, verifications tried "
                        "again 0, left unverified 0"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(" orders=6 credited=6\n"), std::string::npos) << run.output;
    EXPECT_EQ(RowCount(run.output, "/sandbox/pay/v1/order"), 6) << run.output;
    EXPECT_EQ(RowCount(run.output, "/order/v1/saveOrder"), 6) << run.output;

    const auto& rules = server.server->Settings().rules;
    std::map<std::string, std::string> paid; // order number -> player
    std::map<std::string, int> credited;     // player -> diamonds its credits answered
    std::map<std::string, std::set<std::string>> placements;
    for (const auto& line : ReadJournal(journal)) {
        if (line.event == "paid") {
            ASSERT_EQ(line.command, "order");
            EXPECT_TRUE(paid.emplace(line.body["orderNum"], line.player).second) << "one order per purchase";
            placements[line.player].insert(line.body["placementId"]);
        } else if (line.event == "credited") {
            ASSERT_EQ(line.command, "saveOrder");
            const std::string order = line.body["orderNum"];
            ASSERT_EQ(paid[order], line.player) << "credited after it was paid, to its buyer";
            const auto* product = rules.FindStoreProduct(line.body["serverProductId"]);
            ASSERT_NE(product, nullptr) << line.body;
            EXPECT_TRUE(product->giftPack.empty()) << "the bots buy diamonds: " << line.body;
            EXPECT_EQ(line.body["rewardCount"], product->diamond) << line.body;
            credited[line.player] += product->diamond;
        } else {
            EXPECT_NE(line.event, "payFailed") << line.body;
            EXPECT_NE(line.event, "verifyRefused") << line.body;
            EXPECT_NE(line.event, "unverified") << line.body;
        }
    }
    EXPECT_EQ(paid.size(), 6u);
    for (const auto& [order, player] : paid) {
        // Credited once: a second verification of the order, with a sign of its own (a second
        // before any the bot made), is refused as credited.
        const auto again = server.Post(
            "/order/v1/saveOrder",
            SaveOrderBody(player, server.Record(player).casId, order, server.NowSeconds() - 1), player);
        EXPECT_EQ(again["c"], 100014) << order;
        EXPECT_NE(again.value("m", std::string()).find("credited already"), std::string::npos) << again;
    }
    ASSERT_EQ(credited.size(), 2u);
    for (const auto& [player, diamonds] : credited) {
        EXPECT_EQ(placements[player].size(), 3u) << player << " buys the placements in turn";
        // Only finished tasks add diamonds besides the credits, and nothing the bots send spends them.
        EXPECT_GE(server.Record(player).diamond, rules.startDiamond + diamonds) << player;
    }
}

TEST(Bots, AtAPaceSendOnScheduleAndStopByThemselves) {
    ServerUnderTest server;
    const auto run = RunFleet(FleetCredentials() +
                              " --socket-only --socket 127.0.0.1:" + std::to_string(server.ports.socket) +
                              " --bots 4 --pace 0.1 --seconds 1 --heartbeat 0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, std::regex("\n([0-9]+) answers measured")))
        << run.output;
    // Four bots, one command each tenth of a second for at most a second.
    EXPECT_GT(std::stoll(match[1]), 4);
    EXPECT_LE(std::stoll(match[1]), 4 * 12);
    EXPECT_EQ(RowCount(run.output, "/api/rt"), -1) << "no REST session with --socket-only";
}

// A port on this machine where nothing listens (one the system just handed out and took back).
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
    EXPECT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A login the server does not answer (down, or being restarted under the fleet) is tried again on
// the reconnection schedule, up to --reconnects times; one it refuses is not.
TEST(Bots, RetryALoginThatGotNoAnswerAndNotOneThatWasRefused) {
    ServerUnderTest server;
    server.now = WallClockMs();
    const std::string wrongSecret = std::string(TestSecret).replace(0, 4, "XXXX");
    const struct {
        const char* name;
        std::string arguments;
        long long attempts;
    } cases[] = {
        {"nothing listening", FleetCredentials() + " --http 127.0.0.1:" + std::to_string(ClosedPort()), 3},
        {"refused",
         std::string("--key '") + TestKey + "' --client-id " + TestClientId + " --client-secret " +
             wrongSecret + " --http 127.0.0.1:" + std::to_string(server.ports.http),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunFleet(c.arguments + " --socket 127.0.0.1:" + std::to_string(server.ports.socket) +
                                  " --bots 1 --reconnects 2 --reconnect-delay 0.05 --seconds 5");
        EXPECT_EQ(RowCount(run.output, "/api/rt"), c.attempts) << run.output;
        EXPECT_NE(run.output.find("(logins " + std::to_string(c.attempts) + ")"), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("held=0 "), std::string::npos) << run.output;
    }
}

TEST(Bots, RefuseAnythingButTheirOwnMachineAndIncompleteSettings) {
    const struct {
        const char* arguments;
        const char* why;
    } cases[] = {
        {"--socket-only --key abcdefgh --socket 10.1.2.3:10810", "socket off this machine"},
        {"--socket-only --key abcdefgh --socket localhost-ish:10810", "socket not an address"},
        {"--socket-only --key abcdefgh --socket 127.0.0.1", "socket without a port"},
        {"--key abcdefgh --client-id 0123456789abcdef0123456789abcdef --client-secret "
         "fedcba9876543210fedcba9876543210 --http 192.168.0.1:80",
         "REST off this machine"},
        {"--socket-only --key short", "key of the wrong length"},
        {"--socket-only", "no key at all"},
        {"--key abcdefgh", "device login without the account's credentials"},
        {"--socket-only --key abcdefgh --buy-every 5 --placement p1", "purchases without the REST session"},
        {"--key abcdefgh --client-id 0123456789abcdef0123456789abcdef --client-secret "
         "fedcba9876543210fedcba9876543210 --buy-every 5",
         "purchases without a placement to buy"},
    };
    for (const auto& c : cases) {
        const auto run = RunFleet(std::string(c.arguments) + " --bots 1 --seconds 1");
        EXPECT_EQ(run.exitCode, 2) << c.why << "\n" << run.output;
        EXPECT_EQ(run.output.find("summary"), std::string::npos) << c.why << ": nothing ran";
    }
}

} // namespace

} // namespace KestroCatServerTest::BotsTests
