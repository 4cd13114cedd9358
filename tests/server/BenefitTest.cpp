#include "game/model/UserBaseInfo.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

namespace KestroCatServerTest::BenefitTests {

namespace {

constexpr int64_t Day = 86400000;

nlohmann::json Use(ServerUnderTest& peer, const std::string& player, int benefit, int videoType) {
    const auto answer =
        peer.Post("/kestro/benefits/v1/update", {{"bId", benefit}, {"videoType", videoType}}, player);
    EXPECT_EQ(answer["c"], 0) << answer;
    return answer["d"];
}

TEST(Benefits, DailyRewardAllowanceSpacingAndMidnight) {
    ServerUnderTest peer("[rules.benefits]\ndaily_reward_per_day = 3\n");
    peer.SetLevel("bird", 20);
    // Start a minute before the server's midnight.
    peer.now = (peer.now / Day + 1) * Day - 60000;
    const int start = peer.Record("bird").diamond;
    struct Step {
        int64_t advanceMs;
        bool granted;
        int diamonds; // above the start
    };
    const Step steps[] = {
        {0, true, 25},
        {299999, false, 25}, // the next reward waits 300 seconds
        {1, true, 50},
        // The day changed in between: the counter starts again.
        {300000, true, 75},
        {300000, true, 100},
        {300000, false, 100}, // three a day
        {Day, true, 125},
    };
    for (const auto& step : steps) {
        peer.now += step.advanceMs;
        const auto d = Use(peer, "bird", 1, 1);
        EXPECT_EQ(d["benefitsResult"], step.granted) << "at +" << step.advanceMs;
        EXPECT_EQ(d["userDiamond"], start + step.diamonds);
    }
    const auto benefits = peer.Post("/kestro/v1/index", nullptr, "bird")["d"]["user_benefits"];
    EXPECT_EQ(benefits[0]["useNum"], 1);
    EXPECT_EQ(benefits[0]["dailyNum"], 3);
}

TEST(Benefits, DailyRewardWaitsForTheMinimumLevel) {
    ServerUnderTest peer("[rules.benefits]\ndaily_reward_min_level = 20\n");
    struct Case {
        const char* player;
        int level;
        bool granted;
    };
    for (const Case c : {Case{"newcomer", 1, false}, Case{"almost", 19, false}, Case{"ready", 20, true},
                         Case{"veteran", 45, true}}) {
        peer.SetLevel(c.player, c.level);
        const int start = peer.Record(c.player).diamond;
        const auto d = Use(peer, c.player, 1, 1);
        EXPECT_EQ(d["benefitsResult"], c.granted) << c.player;
        EXPECT_EQ(d["userDiamond"], start + (c.granted ? 25 : 0)) << c.player;
        // A refused use is not counted against the day's allowance.
        const auto benefits = peer.Post("/kestro/v1/index", nullptr, c.player)["d"]["user_benefits"];
        EXPECT_EQ(benefits[0]["useNum"], c.granted ? 1 : 0) << c.player;
    }
}

TEST(Benefits, AdvertSpeedUpShortensTheCountdownAndPushes) {
    ServerUnderTest peer("[rules.box]\nupgrade_ms_first = 3600000\n[rules.player]\nstart_diamond = 9\n");
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "viewer");
    EXPECT_FALSE(Use(peer, "viewer", 2, 2)["benefitsResult"]) << "no countdown runs";

    socket.Send(SocketPeer::Command("boxExp"));
    ASSERT_TRUE(socket.ReceiveType("boxExp"));
    socket.Send(SocketPeer::Command("boxLvUp"));
    ASSERT_TRUE(socket.ReceiveType("boxLvUp"));

    for (const int badType : {0, 1, 4}) {
        EXPECT_FALSE(Use(peer, "viewer", 2, badType)["benefitsResult"]) << "videoType " << badType;
    }
    const auto watched = Use(peer, "viewer", 2, 2);
    EXPECT_TRUE(watched["benefitsResult"]);
    EXPECT_EQ(watched["userDiamond"], 9) << "a watched advert costs nothing";
    auto push = socket.ReceiveType("boxLvAcc");
    ASSERT_TRUE(push);
    EXPECT_EQ((*push)["body"]["remain"], 1800);
    EXPECT_EQ((*push)["body"]["srcType"], 2);
    EXPECT_EQ((*push)["body"]["diamond"], 9);

    peer.now += 59999;
    EXPECT_FALSE(Use(peer, "viewer", 2, 3)["benefitsResult"]) << "60 seconds apart";
    EXPECT_EQ(peer.Record("viewer").diamond, 9);
    peer.now += 1;
    const auto skipped = Use(peer, "viewer", 2, 3);
    EXPECT_TRUE(skipped["benefitsResult"]);
    EXPECT_EQ(skipped["userDiamond"], 4) << "skipping the advert costs 5 diamonds";
    push = socket.ReceiveType("boxLvAcc");
    ASSERT_TRUE(push);
    EXPECT_LE((*push)["body"]["remain"].get<int>(), 0);
    EXPECT_EQ((*push)["body"]["diamond"], 4);
    EXPECT_EQ(peer.Record("viewer").boxLevel, 2) << "the countdown ran out";

    // A second countdown, and too few diamonds to skip the advert.
    peer.now += 60000;
    socket.Send(SocketPeer::Command("boxExp"));
    ASSERT_TRUE(socket.ReceiveType("boxExp"));
    socket.Send(SocketPeer::Command("boxLvUp"));
    ASSERT_TRUE(socket.ReceiveType("boxLvUp"));
    EXPECT_FALSE(Use(peer, "viewer", 2, 3)["benefitsResult"]);
    const auto benefits = peer.Post("/kestro/v1/index", nullptr, "viewer")["d"]["user_benefits"];
    EXPECT_EQ(benefits[1]["useNum"], 2) << "refused uses are not counted";
}

TEST(Benefits, UnknownBenefitIsAMalformedRequest) {
    ServerUnderTest peer;
    EXPECT_EQ(peer.Post("/kestro/benefits/v1/update", {{"bId", 9}, {"videoType", 1}}, "p")["c"], 1000);
    EXPECT_EQ(peer.Post("/kestro/benefits/v1/update", {{"bId", 1}}, "p")["c"], 1000);
}

} // namespace

// A new player starts at `start_level` with the experience that level begins at, so the level the
// client derives from the experience is the same, and from level 20 the daily reward is granted.
TEST(Benefits, ANewPlayerStartsAtTheStartLevelAndItsExperience) {
    struct Case {
        int startLevel;
        int exp;
        bool dailyReward;
    };
    for (const Case c : {Case{1, 0, false}, Case{2, 65, false}, Case{20, 2545, true}}) {
        ServerUnderTest peer("[rules.player]\nstart_level = " + std::to_string(c.startLevel) + "\n");
        const auto record = peer.Record("newcomer");
        EXPECT_EQ(record.level, c.startLevel);
        EXPECT_EQ(record.exp, c.exp) << "level " << c.startLevel;
        KestroCat::Model::UserBaseInfo info;
        info.AllExp = record.exp;
        info.GetLevelExp();
        EXPECT_EQ(info.Level, c.startLevel) << "the client's level from the experience";
        EXPECT_EQ(Use(peer, "newcomer", 1, 1)["benefitsResult"], c.dailyReward) << "level " << c.startLevel;
    }
}

} // namespace KestroCatServerTest::BenefitTests
