#include "game/protocol/AdventureData.h"
#include "game/protocol/AttackResultInfo.h"
#include "game/protocol/ChapterData.h"
#include "game/protocol/MopUpResult.h"
#include "game/protocol/RestPaths.h"
#include "game/protocol/RestRequests.h"
#include "server/GameService.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

namespace KestroCatServerTest::AdventureTests {

using namespace KestroCat::Model;
namespace RestPath = KestroCat::Protocol::RestPath;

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

// The body of a chapter reward claim, as the client writes it.
nlohmann::json Claim(int32_t chapter) {
    return nlohmann::json::parse(KestroCat::Protocol::ChapterRewardRequest{chapter}.ToJson().dump());
}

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

    // An accepted call's answer, read as the client reads it.
    template <class Record>
    Record Call(std::string_view path, const nlohmann::json& body = nullptr) {
        const auto answer = peer.Post(std::string(path), body, "hero");
        EXPECT_EQ(answer["c"], 0) << path << ": " << answer;
        return Record::FromJson(answer["d"]);
    }
    AdventureData Current() { return Call<AdventureData>(RestPath::AdventureCurrent); }
    ChapterData Chapter() { return Call<ChapterData>(RestPath::AdventureChapter); }
    AttackResultInfo Attack() { return Call<AttackResultInfo>(RestPath::AdventureAttack); }
    MopUpResult MopUp() { return Call<MopUpResult>(RestPath::AdventureMopUp); }
    int RewardCode(int32_t chapter) {
        return peer.Post(std::string(RestPath::AdventureReward), Claim(chapter), "hero")["c"];
    }
};

TEST_F(Adventure, AttackFailsWithoutStrengthAndPassesWithEquipment) {
    auto current = Current();
    EXPECT_EQ(current.AccCount, 5);
    ASSERT_TRUE(current.CurrentInfo.has_value());
    EXPECT_EQ(current.CurrentInfo->Chapter, 1);
    EXPECT_EQ(current.CurrentInfo->Level, 1);
    ASSERT_FALSE(current.CurrentInfo->RewardList.empty());
    EXPECT_EQ(current.CurrentInfo->RewardList[0].Id, 1);
    EXPECT_EQ(current.CurrentInfo->RewardList[0].Amount, 2);
    EXPECT_FALSE(current.HaveLastPassLevel()) << "nothing passed yet";

    const int boxes = peer.Record("hero").boxCount;
    const auto failed = Attack();
    EXPECT_FALSE(failed.IsPassed);
    EXPECT_FALSE(failed.BoxCount.has_value());
    EXPECT_FALSE(failed.Diamond.has_value());
    EXPECT_EQ(peer.Record("hero").boxCount, boxes);
    EXPECT_FALSE(MopUp().IsPassed) << "no level passed to sweep";

    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    const int before = peer.Record("hero").boxCount;
    const auto passed = Attack();
    EXPECT_TRUE(passed.IsPassed);
    EXPECT_EQ(passed.BoxCount, before + 2);
    EXPECT_FALSE(passed.Diamond.has_value()) << "the level gives no diamonds: left out, not 0";
    ASSERT_TRUE(passed.ChapterInfo.has_value());
    EXPECT_EQ(passed.ChapterInfo->Chapter, 1);
    EXPECT_EQ(passed.ChapterInfo->ChildrenCount(), 1);
    ASSERT_TRUE(passed.AdventureInfo.has_value());
    EXPECT_EQ(passed.AdventureInfo->Chapter, 2);
    EXPECT_EQ(peer.Record("hero").boxCount, before + 2);

    EXPECT_FALSE(Attack().IsPassed) << "the next level asks for far more strength";
    current = Current();
    ASSERT_TRUE(current.LastInfo.has_value());
    EXPECT_EQ(current.LastInfo->Chapter, 1);
    ASSERT_TRUE(current.CurrentInfo.has_value());
    EXPECT_EQ(current.CurrentInfo->Chapter, 2);
}

TEST_F(Adventure, ChapterRewardIsClaimedOnceAfterItsLevels) {
    EXPECT_EQ(Chapter().UserReward, 2) << "levels left: not yet claimable";
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    EXPECT_EQ(RewardCode(1), 2001) << "not passed";
    Attack();
    // The chapter shown is the one whose reward waits, not the one of the next level.
    const auto shown = Chapter();
    EXPECT_EQ(shown.Chapter, 1);
    EXPECT_FALSE(shown.UserReward.has_value());

    const auto record = peer.Record("hero");
    const auto claimed = Call<ChapterData>(RestPath::AdventureReward, Claim(1));
    EXPECT_EQ(claimed.UserReward, 1);
    EXPECT_EQ(claimed.Diamond, record.diamond + 50);
    EXPECT_EQ(claimed.BoxCount, record.boxCount + 10);
    EXPECT_EQ(RewardCode(1), 2001) << "claimed once";
    EXPECT_EQ(RewardCode(2), 2001);
    EXPECT_EQ(peer.Record("hero").diamond, record.diamond + 50);
    const auto next = Chapter();
    EXPECT_EQ(next.Chapter, 2);
    EXPECT_EQ(next.UserReward, 2) << "the attack's chapter of a failed level is not claimable either";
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
    const auto call = [&](std::string_view path) { return peer.Post(std::string(path), nullptr, "hero"); };
    const auto first = AttackResultInfo::FromJson(call(RestPath::AdventureAttack)["d"]);
    ASSERT_TRUE(first.AdventureInfo.has_value());
    EXPECT_EQ(first.AdventureInfo->Chapter, 2);
    ASSERT_TRUE(first.ChapterInfo.has_value());
    EXPECT_FALSE(first.ChapterInfo->UserReward.has_value()) << "chapter 1 is done: claimable";
    const auto last = AttackResultInfo::FromJson(call(RestPath::AdventureAttack)["d"]);
    EXPECT_TRUE(last.IsPassed);
    EXPECT_FALSE(last.AdventureInfo.has_value()) << "no next level";
    ASSERT_TRUE(last.ChapterInfo.has_value());
    EXPECT_FALSE(last.ChapterInfo->UserReward.has_value());

    const auto current = AdventureData::FromJson(call(RestPath::AdventureCurrent)["d"]);
    EXPECT_TRUE(current.NoData());
    ASSERT_TRUE(current.LastInfo.has_value());
    EXPECT_EQ(current.LastInfo->Chapter, 2);
    EXPECT_EQ(call(RestPath::AdventureAttack)["c"], 2001);
}

TEST_F(Adventure, SweepPricesAndTheDailyLimit) {
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    Attack();
    int diamonds = peer.Record("hero").diamond;
    int boxes = peer.Record("hero").boxCount;
    for (const int price : {20, 40, 80, 160, 320}) {
        const auto sweep = MopUp();
        ASSERT_TRUE(sweep.IsPassed) << "price " << price;
        diamonds -= price;
        boxes += 2;
        EXPECT_EQ(sweep.Diamond, diamonds);
        EXPECT_EQ(sweep.BoxCount, boxes) << "the last passed level's rewards again";
    }
    EXPECT_EQ(Current().AccCount, 0);
    const auto sixth = MopUp();
    EXPECT_FALSE(sixth.IsPassed);
    EXPECT_FALSE(sixth.Diamond.has_value());
    EXPECT_EQ(peer.Record("hero").diamond, diamonds);

    peer.now += 86400000;
    EXPECT_EQ(Current().AccCount, 5);
    EXPECT_EQ(MopUp().Diamond, diamonds - 20) << "a new day starts at the first price";
}

TEST_F(Adventure, SweepRefusedWithoutTheDiamonds) {
    ASSERT_NO_FATAL_FAILURE(WearOnePiece(peer));
    Attack();
    peer.server->Game().Update("hero", [](KestroCatServer::GameService::PlayerWork& work) {
        work.record.diamond = 19;
        work.changed = true;
        return nlohmann::json();
    });
    EXPECT_FALSE(MopUp().IsPassed);
    EXPECT_EQ(peer.Record("hero").diamond, 19);
    EXPECT_EQ(Current().AccCount, 5) << "a refused sweep is not counted";
}

} // namespace

} // namespace KestroCatServerTest::AdventureTests
