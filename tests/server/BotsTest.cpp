// kestrocat-bots against an in-process server: the whole session of each bot reaches the
// server (device login, registration, main page, socket), and the fleet refuses to aim
// anywhere but this machine.
#include "tests/server/TestPeer.h"

#include <chrono>
#include <regex>

#include <gtest/gtest.h>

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
    };
    for (const auto& c : cases) {
        const auto run = RunFleet(std::string(c.arguments) + " --bots 1 --seconds 1");
        EXPECT_EQ(run.exitCode, 2) << c.why << "\n" << run.output;
        EXPECT_EQ(run.output.find("summary"), std::string::npos) << c.why << ": nothing ran";
    }
}

} // namespace

} // namespace KestroCatServerTest::BotsTests
