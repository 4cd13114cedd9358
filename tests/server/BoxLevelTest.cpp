/*
 * Plays the box level commands boxExp, boxLvUp and boxLvAcc over a socket against an in-process
 * server and compares each answer with hand-computed gold, diamonds and seconds. Each test passes
 * its own rules as configuration text, greets as a player of its own and then sends one command at
 * a time. A level goes up in a fixed order: buy its steps, start the countdown, then let the time
 * pass or shorten it with diamonds. The tests pass time by moving peer.now, which counts
 * milliseconds, while the answers give the time left in seconds.
 */
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

namespace KestroCatServerTest::BoxLevelTests {

namespace {

// Every level has a single step, so the top (30) is in reach: level 1 costs 100 gold and
// counts down one hour, later levels a little more gold and a second more each.
constexpr const char* OneStepLevels =
    "[rules.box]\nstep_last = 1\ncoin_last = 1000\nupgrade_ms_first = 3600000\nupgrade_ms_last = 3600000\n";

// Takes the very next message as the answer, so a push arriving first would fail the type check. A
// wrong type is only recorded and the message still returned.
nlohmann::json Command(SocketPeer& socket, const std::string& type, const std::string& answer) {
    socket.Send(SocketPeer::Command(type));
    auto message = socket.Receive();
    if (!message) {
        // Thrown because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        throw std::runtime_error("no answer to " + type);
    }
    EXPECT_EQ((*message)["type"], answer) << *message;
    return *message;
}

// Hands back the error's body, which carries the server's copy of the box or the player, so
// callers can check what a refusal left unchanged.
nlohmann::json Refusal(SocketPeer& socket, const std::string& type) {
    auto error = Command(socket, type, "error");
    EXPECT_EQ(error["body"]["requestType"], type);
    return error["body"];
}

TEST(BoxLevel, StepsCountdownInServerTimeAndTheTopLevel) {
    ServerUnderTest peer(std::string(OneStepLevels) + "[rules.player]\nstart_coin = 100000\n");
    SocketPeer socket(peer.ports.socket);
    const auto info = Greet(socket, "box-a");
    EXPECT_EQ(info["box"]["lv"], 1);
    const int coin = info["player"]["coin"];

    EXPECT_EQ(Refusal(socket, "boxLvUp")["box"]["status"], 0) << "no step bought yet";
    const auto bought = Command(socket, "boxExp", "boxExp");
    EXPECT_EQ(bought["body"]["exp"], 1);
    EXPECT_EQ(bought["body"]["coin"], coin - 100);
    // One step fills a level here, so the second purchase is refused although 99,900 gold is left.
    const auto full = Refusal(socket, "boxExp");
    EXPECT_EQ(full["player"]["coin"], coin - 100) << "the steps of the level are complete: nothing taken";
    EXPECT_EQ(full["box"]["exp"], 1);

    const auto started = Command(socket, "boxLvUp", "boxLvUp");
    EXPECT_EQ(started["body"]["status"], 1);
    EXPECT_EQ(started["body"]["et"], 3600);
    Refusal(socket, "boxExp");
    // 3,599 of the 3,600 seconds pass, which must leave exactly 1.
    peer.now += 3599 * 1000;
    const auto running = Refusal(socket, "boxLvUp");
    EXPECT_EQ(running["box"]["status"], 1);
    EXPECT_EQ(running["box"]["et"], 1) << "the countdown runs in server time";

    // The countdown ran out: the next read of the record applies the new level.
    peer.now += 1000;
    const auto levelTwo = Refusal(socket, "boxLvUp"); // no step of level 2 bought yet
    EXPECT_EQ(levelTwo["box"]["lv"], 2);
    EXPECT_EQ(levelTwo["box"]["exp"], 0);
    EXPECT_EQ(levelTwo["box"]["status"], 0);

    // Up to the top: there nothing more can be bought or started.
    for (int level = 2; level < 30; ++level) {
        // 28 rounds take the box from level 2 to 30. Even at 1000 gold a step, the 29 steps bought
        // in this test stay far below the 100,000 at the start.
        Command(socket, "boxExp", "boxExp");
        const auto next = Command(socket, "boxLvUp", "boxLvUp");
        // The countdown's length is read from the answer, so the loop holds for whatever duration
        // a level has.
        peer.now += next["body"]["et"].get<int64_t>() * 1000;
    }
    const auto top = Refusal(socket, "boxExp");
    EXPECT_EQ(top["box"]["lv"], 30);
    EXPECT_NE(top["msg"].get<std::string>().find("top"), std::string::npos) << top;
    Refusal(socket, "boxLvUp");

    SocketPeer again(peer.ports.socket);
    EXPECT_EQ(Greet(again, "box-a")["box"]["lv"], 30) << "kept in the database";
}

TEST(BoxLevel, StepRefusedWithoutGoldChangesNothing) {
    // One gold less than the 100 that the first step costs.
    ServerUnderTest peer(std::string(OneStepLevels) + "[rules.player]\nstart_coin = 99\n");
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "box-poor");
    const auto refused = Refusal(socket, "boxExp");
    EXPECT_EQ(refused["player"]["coin"], 99);
    EXPECT_EQ(refused["box"]["exp"], 0);
    EXPECT_EQ(peer.Record("box-poor").coin, 99);
}

TEST(BoxLevel, DiamondSpeedUp) {
    ServerUnderTest peer(std::string(OneStepLevels) + "[rules.player]\nstart_diamond = 17\n");
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "box-acc");
    nlohmann::json times = SocketPeer::Command("boxLvAcc");
    times["times"] = 1;
    socket.Send(times);
    auto refused = socket.Receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["body"]["requestType"], "boxLvAcc") << "no countdown runs";
    EXPECT_EQ((*refused)["body"]["player"]["diamond"], 17);

    Command(socket, "boxExp", "boxExp");
    Command(socket, "boxLvUp", "boxLvUp");
    // Zero, a negative number, a number sent as text and null. The balance of 12 after the first
    // accepted speed-up, 17 - 5, also shows that these four cost nothing.
    for (const auto& bad : {nlohmann::json(0), nlohmann::json(-3), nlohmann::json("2"), nlohmann::json()}) {
        times["times"] = bad;
        socket.Send(times);
        auto answer = socket.Receive();
        ASSERT_TRUE(answer);
        EXPECT_EQ((*answer)["type"], "error") << "times " << bad;
    }

    times["times"] = 1;
    socket.Send(times);
    auto faster = socket.Receive();
    ASSERT_TRUE(faster);
    ASSERT_EQ((*faster)["type"], "boxLvAcc") << *faster;
    EXPECT_EQ((*faster)["body"]["remain"], 1800) << "30 minutes less per time";
    EXPECT_EQ((*faster)["body"]["diamond"], 12) << "5 diamonds per time";
    EXPECT_EQ((*faster)["body"]["srcType"], 1);

    // Ten times asked, but only one more is of use: only that one is charged.
    times["times"] = 10;
    // Ten times would cost 50 diamonds and only 12 are left, so the count must be cut to the
    // useful one before the balance is checked: 12 - 5 = 7.
    socket.Send(times);
    auto done = socket.Receive();
    ASSERT_TRUE(done);
    ASSERT_EQ((*done)["type"], "boxLvAcc") << *done;
    EXPECT_LE((*done)["body"]["remain"].get<int>(), 0);
    EXPECT_EQ((*done)["body"]["diamond"], 7);
    const auto record = peer.Record("box-acc");
    // The level is already applied in the record, with no further command sent.
    EXPECT_EQ(record.boxLevel, 2);
    EXPECT_EQ(record.boxStatus, 0);
    EXPECT_EQ(record.diamond, 7);
}

TEST(BoxLevel, SpeedUpRefusedWithTooFewDiamonds) {
    // One diamond short of a single speed-up. No start_coin is given, so the default gold has to
    // cover the step bought first.
    ServerUnderTest peer(std::string(OneStepLevels) + "[rules.player]\nstart_diamond = 4\n");
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "box-nodia");
    Command(socket, "boxExp", "boxExp");
    Command(socket, "boxLvUp", "boxLvUp");
    nlohmann::json times = SocketPeer::Command("boxLvAcc");
    times["times"] = 1;
    socket.Send(times);
    auto refused = socket.Receive();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["body"]["requestType"], "boxLvAcc");
    EXPECT_EQ((*refused)["body"]["player"]["diamond"], 4);
    EXPECT_EQ((*refused)["body"]["box"]["et"], 3600);
}

} // namespace

} // namespace KestroCatServerTest::BoxLevelTests
