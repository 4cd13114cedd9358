#include "server/GameService.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

using namespace KestroCatServerTest;

namespace {

// Three one-level chapters: the first needs strength 1 (any worn piece), the next ones far
// more than a fresh player has. Levels give 2 boxes and no diamonds.
constexpr const char* ShortAdventure = R"(
[rules.player]
start_diamond = 1000
[rules.adventure]
chapters = 3
levels_per_chapter = 1
strength_first = 1
strength_last = 1000000000
level_box_first = 2
level_box_last = 2
level_diamond_first = 0
level_diamond_last = 0
chapter_box_first = 10
chapter_box_last = 10
chapter_diamond_first = 50
chapter_diamond_last = 50
)";

// Opens a box and wears what came out, over the game socket: "hero" has strength to attack with.
void WearOnePiece(ServerUnderTest& peer) {
    SocketPeer socket(peer.ports.socket);
    Greet(socket, "hero");
    socket.Send(SocketPeer::Command("openBox"));
    ASSERT_TRUE(socket.ReceiveType("openBox"));
    socket.Send(SocketPeer::Command("wear"));
    ASSERT_TRUE(socket.ReceiveType("wear"));
}

class Adventure : public ::testing::Test {
protected:
    ServerUnderTest peer{ShortAdventure};

    nlohmann::json Call(const std::string& path, const nlohmann::json& body = nullptr) {
        const auto answer = peer.Post("/kestro/level/v1/" + path, body, "hero");
        EXPECT_EQ(answer["c"], 0) << path << ": " << answer;
        return answer["d"];
    }
};

TEST_F(Adventure, AttackFailsWithoutStrengthAndPassesWithEquipment) {
    auto current = Call("current");
    EXPECT_EQ(current["accCount"], 5);
    EXPECT_EQ(current["current"]["chapter"], 1);
    EXPECT_EQ(current["current"]["level"], 1);
    EXPECT_EQ(current["current"]["rewardConfigList"][0]["rewardId"], 1);
    EXPECT_EQ(current["current"]["rewardConfigList"][0]["rewardAmount"], 2);
    EXPECT_FALSE(current.contains("lastPassLevel")) << "nothing passed yet";

    const int boxes = peer.Record("hero").boxCount;
    const auto failed = Call("attack");
    EXPECT_EQ(failed["isPassed"], false);
    EXPECT_FALSE(failed.contains("boxCount"));
    EXPECT_FALSE(failed.contains("diamond"));
    EXPECT_EQ(peer.Record("hero").boxCount, boxes);
    EXPECT_EQ(Call("mop-up")["mopUp"], false) << "no level passed to sweep";

    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    const int before = peer.Record("hero").boxCount;
    const auto passed = Call("attack");
    EXPECT_EQ(passed["isPassed"], true);
    EXPECT_EQ(passed["boxCount"], before + 2);
    EXPECT_FALSE(passed.contains("diamond")) << "the level gives no diamonds: left out, not 0";
    EXPECT_EQ(passed["chapter"]["chapter"], 1);
    EXPECT_EQ(passed["chapter"]["childrenPassLevel"].size(), 1u);
    EXPECT_EQ(passed["npl"]["chapter"], 2);
    EXPECT_EQ(peer.Record("hero").boxCount, before + 2);

    EXPECT_EQ(Call("attack")["isPassed"], false) << "the next level asks for far more strength";
    current = Call("current");
    EXPECT_EQ(current["lastPassLevel"]["chapter"], 1);
    EXPECT_EQ(current["current"]["chapter"], 2);
}

TEST_F(Adventure, ChapterRewardIsClaimedOnceAfterItsLevels) {
    EXPECT_EQ(Call("chapter")["userReward"], 2) << "levels left: not yet claimable";
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    EXPECT_EQ(peer.Post("/kestro/level/v1/reward", {{"chapterId", 1}}, "hero")["c"], 2001) << "not passed";
    Call("attack");
    // The chapter shown is the one whose reward waits, not the one of the next level.
    const auto shown = Call("chapter");
    EXPECT_EQ(shown["chapter"], 1);
    EXPECT_FALSE(shown.contains("userReward"));

    const auto record = peer.Record("hero");
    const auto claimed = Call("reward", {{"chapterId", 1}});
    EXPECT_EQ(claimed["userReward"], 1);
    EXPECT_EQ(claimed["diamond"], record.diamond + 50);
    EXPECT_EQ(claimed["boxCount"], record.boxCount + 10);
    EXPECT_EQ(peer.Post("/kestro/level/v1/reward", {{"chapterId", 1}}, "hero")["c"], 2001) << "claimed once";
    EXPECT_EQ(peer.Post("/kestro/level/v1/reward", {{"chapterId", 2}}, "hero")["c"], 2001);
    EXPECT_EQ(peer.Record("hero").diamond, record.diamond + 50);
    const auto next = Call("chapter");
    EXPECT_EQ(next["chapter"], 2);
    EXPECT_EQ(next["userReward"], 2) << "the attack's chapter of a failed level is not claimable either";
}

// Two one-level chapters any worn piece passes: the whole chain can be finished.
constexpr const char* EasyAdventure = R"(
[rules.adventure]
chapters = 2
levels_per_chapter = 1
strength_first = 1
strength_last = 1
level_box_first = 1
level_box_last = 1
level_diamond_first = 0
level_diamond_last = 0
chapter_box_first = 1
chapter_box_last = 1
chapter_diamond_first = 0
chapter_diamond_last = 0
)";

TEST(AdventureChain, AfterTheLastLevelNothingIsCurrentAndAttacksAreRefused) {
    ServerUnderTest peer{EasyAdventure};
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    const auto call = [&](const std::string& path) {
        return peer.Post("/kestro/level/v1/" + path, nullptr, "hero");
    };
    const auto first = call("attack")["d"];
    EXPECT_EQ(first["npl"]["chapter"], 2);
    EXPECT_FALSE(first["chapter"].contains("userReward")) << "chapter 1 is done: claimable";
    const auto last = call("attack")["d"];
    EXPECT_EQ(last["isPassed"], true);
    EXPECT_FALSE(last.contains("npl")) << "no next level";
    EXPECT_FALSE(last["chapter"].contains("userReward"));

    const auto current = call("current")["d"];
    EXPECT_FALSE(current.contains("current"));
    EXPECT_EQ(current["lastPassLevel"]["chapter"], 2);
    EXPECT_EQ(call("attack")["c"], 2001);
}

TEST_F(Adventure, SweepPricesAndTheDailyLimit) {
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    Call("attack");
    int diamonds = peer.Record("hero").diamond;
    int boxes = peer.Record("hero").boxCount;
    for (const int price : {20, 40, 80, 160, 320}) {
        const auto sweep = Call("mop-up");
        ASSERT_EQ(sweep["mopUp"], true) << "price " << price;
        diamonds -= price;
        boxes += 2;
        EXPECT_EQ(sweep["diamond"], diamonds);
        EXPECT_EQ(sweep["boxCount"], boxes) << "the last passed level's rewards again";
    }
    EXPECT_EQ(Call("current")["accCount"], 0);
    const auto sixth = Call("mop-up");
    EXPECT_EQ(sixth["mopUp"], false);
    EXPECT_FALSE(sixth.contains("diamond"));
    EXPECT_EQ(peer.Record("hero").diamond, diamonds);

    peer.now += 86400000;
    EXPECT_EQ(Call("current")["accCount"], 5);
    EXPECT_EQ(Call("mop-up")["diamond"], diamonds - 20) << "a new day starts at the first price";
}

TEST_F(Adventure, SweepRefusedWithoutTheDiamonds) {
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    Call("attack");
    peer.server->Game().Update("hero", [](KestroCatServer::GameService::PlayerWork& work) {
        work.record.diamond = 19;
        work.changed = true;
        return nlohmann::json();
    });
    EXPECT_EQ(Call("mop-up")["mopUp"], false);
    EXPECT_EQ(peer.Record("hero").diamond, 19);
    EXPECT_EQ(Call("current")["accCount"], 5) << "a refused sweep is not counted";
}

} // namespace
