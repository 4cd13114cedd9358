#include "game/model/Equipment.h"
#include "game/model/UserInfo.h"
#include "server/GameService.h"
#include "tests/server/TestPeer.h"

#include <optional>
#include <thread>

#include <gtest/gtest.h>

namespace KestroCatServerTest::SocketServerTests {

using KestroCat::Model::Equipment;

namespace {

nlohmann::json Cmd(const std::string& type, const std::string& from = "cat-1") {
    return SocketPeer::Command(type, from);
}

// Connects as `player`: sends the first message and returns the pushed record.
KestroCat::Model::UserInfo Hello(SocketPeer& socket, const std::string& player) {
    socket.Send(Cmd("handshake", player));
    auto handshake = socket.Receive();
    EXPECT_TRUE(handshake && (*handshake)["type"] == "handshake");
    EXPECT_FALSE(handshake->contains("body"));
    auto info = socket.Receive();
    EXPECT_TRUE(info && (*info)["type"] == "playerInfo");
    return KestroCat::Model::UserInfo::FromJson((*info)["body"]);
}

// One box at the start, one back every minute, at most three.
constexpr const char* kOneBoxRegenEveryMinuteUpToThree =
    "[rules.player]\nstart_box_count = 1\n[rules.box]\nregen_seconds = 60\nregen_cap = 3\n";

// Opens a box and sells what came out.
void OpenAndSell(SocketPeer& socket) {
    socket.Send(Cmd("openBox"));
    ASSERT_TRUE(socket.ReceiveType("openBox"));
    socket.Send(Cmd("sale"));
    ASSERT_TRUE(socket.ReceiveType("sale"));
}

TEST(SocketServer, FirstMessageIsAnsweredThenThePlayerRecordIsPushed) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    const auto info = Hello(socket, "cat-1");
    EXPECT_EQ(info.BaseInfo.Level, 1);
    EXPECT_EQ(info.BaseInfo.AllExp, 0);
    EXPECT_EQ(info.BaseInfo.Coin, 500);
    EXPECT_EQ(info.BoxInfo.Level, 1);
    EXPECT_EQ(info.BoxInfo.Count, 30);
    EXPECT_FALSE(info.BoxInfo.HasPendingEquipment());
    ASSERT_EQ(info.EquipmentsStr.size(), 12u);
    for (const auto& slot : info.EquipmentsStr) {
        EXPECT_EQ(slot, "*");
    }
    ASSERT_TRUE(info.CurMainlineTaskMsg);
    EXPECT_EQ(info.CurMainlineTaskMsg->id, 1);
    // Later heartbeats get only their answer.
    socket.Send(Cmd("handshake"));
    EXPECT_EQ((*socket.Receive())["type"], "handshake");
    EXPECT_FALSE(socket.Receive(std::chrono::milliseconds(100)));
}

TEST(SocketServer, CoreLoopOpenWearOpenSaleLevelUp) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");

    socket.Send(Cmd("openBox"));
    auto opened = socket.ReceiveType("openBox");
    ASSERT_TRUE(opened);
    const Equipment first = Equipment::ParseEquipment((*opened)["body"]["equipId"].get<std::string>());
    EXPECT_GE(static_cast<int>(first.Slot()), 1);
    EXPECT_LE(static_cast<int>(first.Slot()), 12);

    socket.Send(Cmd("wear"));
    auto worn = socket.ReceiveType("wear");
    ASSERT_TRUE(worn);
    EXPECT_EQ((*worn)["body"]["equipId"], (*opened)["body"]["equipId"]);

    int coin = 500;
    int exp = 0;
    bool leveled = false;
    for (int i = 0; i < 20 && !leveled; ++i) {
        socket.Send(Cmd("openBox"));
        ASSERT_TRUE(socket.ReceiveType("openBox"));
        socket.Send(Cmd("sale"));
        auto sold = socket.ReceiveType("sale");
        ASSERT_TRUE(sold);
        EXPECT_GT((*sold)["body"]["coin"].get<int>(), coin);
        EXPECT_GT((*sold)["body"]["exp"].get<int>(), exp);
        coin = (*sold)["body"]["coin"];
        exp = (*sold)["body"]["exp"];
        if (exp >= 65) {
            auto up = socket.ReceiveType("levelUp");
            ASSERT_TRUE(up);
            EXPECT_EQ((*up)["body"]["lv"], 2);
            EXPECT_EQ((*up)["body"]["exp"], exp);
            leveled = true;
        }
    }
    EXPECT_TRUE(leveled);

    // A new connection sees exactly that state.
    SocketPeer again(peer.ports.socket);
    const auto info = Hello(again, "cat-1");
    EXPECT_EQ(info.BaseInfo.Coin, coin);
    EXPECT_EQ(info.BaseInfo.AllExp, exp);
    EXPECT_EQ(info.BaseInfo.Level, 2);
    EXPECT_EQ(info.EquipmentsStr[static_cast<size_t>(first.Slot()) - 1], (*opened)["body"]["equipId"]);
}

TEST(SocketServer, RefusalsComeBackAsErrorWithTheServersState) {
    ServerUnderTest peer("[rules.player]\nstart_box_count = 1\n");
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");

    for (const char* command : {"wear", "sale"}) {
        socket.Send(Cmd(command));
        auto error = socket.ReceiveType("error");
        ASSERT_TRUE(error) << command;
        EXPECT_EQ((*error)["body"]["requestType"], command);
        EXPECT_TRUE((*error)["body"].contains("box"));
    }

    socket.Send(Cmd("openBox"));
    auto opened = socket.ReceiveType("openBox");
    ASSERT_TRUE(opened);
    socket.Send(Cmd("openBox"));
    auto pending = socket.ReceiveType("error");
    ASSERT_TRUE(pending);
    EXPECT_EQ((*pending)["body"]["requestType"], "openBox");
    EXPECT_EQ((*pending)["body"]["box"]["info"], (*opened)["body"]["equipId"]);

    socket.Send(Cmd("sale"));
    ASSERT_TRUE(socket.ReceiveType("sale"));
    socket.Send(Cmd("openBox"));
    auto empty = socket.ReceiveType("error");
    ASSERT_TRUE(empty);
    EXPECT_EQ((*empty)["body"]["requestType"], "openBox");
    EXPECT_EQ((*empty)["body"]["box"]["count"], 0);
}

TEST(SocketServer, BoxesComeBackOverTimeUpToTheCap) {
    ServerUnderTest peer(kOneBoxRegenEveryMinuteUpToThree);
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");
    ASSERT_NO_FATAL_FAILURE(OpenAndSell(socket));

    peer.now += 119 * 1000; // one full period since the player was created
    SocketPeer second(peer.ports.socket);
    EXPECT_EQ(Hello(second, "cat-1").BoxInfo.Count, 1);
    peer.now += 3600 * 1000;
    SocketPeer third(peer.ports.socket);
    EXPECT_EQ(Hello(third, "cat-1").BoxInfo.Count, 3);
}

// A connected player hears of the boxes that come back without asking: one "playerInfo" per
// regeneration step, none while nothing came back or the stock is full.
TEST(SocketServer, RegeneratedBoxesArePushedToAConnectedPlayerOncePerStep) {
    using namespace std::chrono_literals;
    ServerUnderTest peer(kOneBoxRegenEveryMinuteUpToThree);
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");
    ASSERT_NO_FATAL_FAILURE(OpenAndSell(socket));

    struct Step {
        int64_t advanceSeconds;
        std::optional<int> pushedCount; // none: no push
    };
    const Step steps[] = {
        {59, std::nullopt}, // the first box is due 60 seconds after the player was created
        {1, 1},
        {0, std::nullopt}, // the same step is not pushed twice
        {60, 2},
        {600, 3},           // several steps at once: one push, up to the cap
        {600, std::nullopt} // the stock is full
    };
    for (const Step& step : steps) {
        peer.now += step.advanceSeconds * 1000;
        // The server looks about once a second.
        const auto pushed = socket.ReceiveType("playerInfo", step.pushedCount ? 3000ms : 1600ms);
        if (step.pushedCount) {
            ASSERT_TRUE(pushed) << "after +" << step.advanceSeconds << " s";
            EXPECT_EQ((*pushed)["body"]["box"]["count"], *step.pushedCount) << *pushed;
        } else {
            EXPECT_FALSE(pushed) << "after +" << step.advanceSeconds << " s: " << *pushed;
        }
    }
    EXPECT_EQ(peer.Record("cat-1").boxCount, 3);
}

TEST(SocketServer, MessagesNamingAnotherPlayerAreRefused) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");
    socket.Send(Cmd("openBox", "cat-2"));
    EXPECT_FALSE(socket.Receive(std::chrono::milliseconds(200)));
    // Feature commands without "from" act for the connection's player.
    socket.Send(SocketPeer::Command("finishTask"));
    auto error = socket.ReceiveType("error");
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)["body"]["requestType"], "finishTask");
    // cat-2 was never touched.
    EXPECT_FALSE(peer.server->Game().FindPlayer("cat-2"));
}

TEST(SocketServer, UndecodableAndMalformedMessagesAreDroppedTheLinkStays) {
    ServerUnderTest peer;
    SocketPeer socket(peer.ports.socket);
    Hello(socket, "cat-1");
    SocketPeer wrongKey(peer.ports.socket, "otherkey");
    wrongKey.Send(Cmd("handshake"));
    socket.SendRaw(std::string("\x00\x04", 2) + "ZZZZ");
    socket.Send(nlohmann::json::object());
    socket.Send({{"type", ""}});
    socket.Send(nlohmann::json::array());
    socket.Send(Cmd("handshake"));
    auto answer = socket.Receive();
    ASSERT_TRUE(answer);
    EXPECT_EQ((*answer)["type"], "handshake");
    EXPECT_FALSE(wrongKey.Receive(std::chrono::milliseconds(100)));
}

TEST(SocketServer, BadHeaderClosesOnlyThatConnection) {
    ServerUnderTest peer;
    SocketPeer good(peer.ports.socket);
    Hello(good, "cat-1");
    for (const std::string& header : {std::string("\x00\x00", 2), std::string("\x40\x01", 2)}) {
        SocketPeer bad(peer.ports.socket);
        Hello(bad, "cat-2");
        bad.SendRaw(header);
        EXPECT_TRUE(bad.WaitClosed());
    }
    good.Send(Cmd("handshake"));
    EXPECT_EQ((*good.Receive())["type"], "handshake");
}

TEST(SocketServer, SilentConnectionIsClosed) {
    ServerUnderTest peer("[server]\nidle_timeout_seconds = 1\n");
    SocketPeer quiet(peer.ports.socket);
    Hello(quiet, "cat-1");
    EXPECT_TRUE(quiet.WaitClosed(std::chrono::milliseconds(3000)));
}

TEST(SocketServer, TwoConnectionsRacingSaleCreditOnce) {
    ServerUnderTest peer;
    SocketPeer a(peer.ports.socket);
    SocketPeer b(peer.ports.socket);
    Hello(a, "cat-1");
    Hello(b, "cat-1");
    for (int round = 0; round < 5; ++round) {
        a.Send(Cmd("openBox"));
        ASSERT_TRUE(a.ReceiveType("openBox"));
        const int before = peer.server->Game().Player("cat-1").coin;
        std::thread ta([&] { a.Send(Cmd("sale")); });
        std::thread tb([&] { b.Send(Cmd("sale")); });
        ta.join();
        tb.join();
        int sales = 0;
        int errors = 0;
        int credited = 0;
        // Each connection gets exactly one answer to its sale: "sale" or "error".
        for (SocketPeer* s : {&a, &b}) {
            while (auto m = s->Receive()) {
                if ((*m)["type"] == "sale") {
                    ++sales;
                    credited = (*m)["body"]["coin"];
                    break;
                }
                if ((*m)["type"] == "error") {
                    ++errors;
                    break;
                }
            }
        }
        EXPECT_FALSE(a.ReceiveType("sale", std::chrono::milliseconds(20)));
        EXPECT_FALSE(b.ReceiveType("sale", std::chrono::milliseconds(20)));
        EXPECT_EQ(sales, 1);
        EXPECT_EQ(errors, 1);
        EXPECT_GT(credited, before);
        EXPECT_EQ(peer.server->Game().Player("cat-1").coin, credited);
    }
}

TEST(SocketServer, TwoServersRunSideBySideInOneProcess) {
    ServerUnderTest one;
    ServerUnderTest two;
    SocketPeer a(one.ports.socket);
    SocketPeer b(two.ports.socket);
    Hello(a, "cat-1");
    a.Send(Cmd("openBox"));
    ASSERT_TRUE(a.ReceiveType("openBox"));
    EXPECT_EQ(Hello(b, "cat-1").BoxInfo.Count, 30);
}

} // namespace

} // namespace KestroCatServerTest::SocketServerTests
