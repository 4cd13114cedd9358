/*
 * Tests the two growth packs, whose rows pay a normal reward at a level milestone and an advanced
 * one once the pack is bought. The fixture starts a server per test and plays one player,
 * "grower", through it. Levels are written straight into the player's record, while purchases and
 * collections go through the HTTP endpoints. Balances are read just before a collection, so the
 * checks rest on differences and not on starting amounts.
 */
#include "server/GameService.h"
#include "tests/server/TestPeer.h"

#include <gtest/gtest.h>

namespace KestroCatServerTest::GiftPackTests {

namespace {

// The placement a sandbox order is made for; BuyPlayerPack checks that crediting it unlocks
// player_lv_grow.
constexpr const char* PlayerPackPlacement = "b1c1e2f3a4b5c6d7e8f9a0b1c2d3e4f5";

class GiftPacks : public ::testing::Test {
protected:
    ServerUnderTest peer;

    // The row is the index into the pack's progressList, from 0. Type 1 collects the normal reward
    // and type 2 the advanced one.
    nlohmann::json Receive(const std::string& pack, int row, int type) {
        return peer.Post("/kestro/benefits/v1/receive-grow-reward",
                         {{"benefitId", pack}, {"progress", row}, {"rcvType", type}}, "grower");
    }
    // Changes the record inside the service's own Update, so a test reaches a milestone without
    // playing for it. Both levels are overwritten on every call, so pass the one that is not under
    // test as well.
    void SetLevels(int playerLevel, int boxLevel) {
        peer.server->Game().Update("grower", [&](KestroCatServer::GameService::PlayerWork& work) {
            work.record.level = playerLevel;
            work.record.boxLevel = boxLevel;
            work.changed = true;
            return nlohmann::json();
        });
    }
    // Buys in the order a client must: the casId from the player's record, an order number issued
    // for that casId, then saveOrder with both. It needs a fatal check on the credit, since later
    // checks mean nothing without the pack.
    void BuyPlayerPack() {
        const auto casId = peer.Record("grower").casId;
        const auto order =
            peer.Post("/sandbox/pay/v1/order", {{"placementId", PlayerPackPlacement}, {"casId", casId}},
                      std::nullopt)["d"]["orderNum"];
        const auto credited = peer.Post("/order/v1/saveOrder",
                                        SaveOrderBody("grower", casId, order, peer.NowSeconds()), "grower");
        ASSERT_EQ(credited["c"], 0) << credited;
        EXPECT_EQ(credited["d"]["serverProductId"], "player_lv_grow");
        EXPECT_FALSE(credited["d"].contains("diamond")) << "a pack unlocks rewards, it pays no diamonds";
    }
};

TEST_F(GiftPacks, ListShowsMilestonesAndRewards) {
    const auto list = peer.Post("/kestro/benefits/v1/benefit-list", nullptr, "grower")["d"];
    for (const char* pack : {"player_lv_grow", "box_lv_grow"}) {
        EXPECT_EQ(list[pack]["vip"], false);
        ASSERT_EQ(list[pack]["progressList"].size(), 10u) << pack;
    }
    // Row 0's figures, milestone 5 with 20 and 100 diamonds, are the amounts the collecting tests
    // below expect.
    const auto& row = list["player_lv_grow"]["progressList"][0];
    EXPECT_EQ(row["req"], "lv_5");
    EXPECT_EQ(row["rew"], "diamond_20");
    EXPECT_EQ(row["vipRew"], "diamond_100");
    EXPECT_EQ(row["rec"], false);
    EXPECT_EQ(list["box_lv_grow"]["progressList"][0]["rew"], "box_5");
}

TEST_F(GiftPacks, NormalRewardOnceTheMilestoneIsReached) {
    EXPECT_EQ(Receive("player_lv_grow", 0, 1)["c"], 2001) << "level 1 is below the milestone 5";
    // Exactly the milestone: reaching level 5 is enough, it need not be passed.
    SetLevels(5, 2);
    const int diamonds = peer.Record("grower").diamond;
    const auto paid = Receive("player_lv_grow", 0, 1);
    ASSERT_EQ(paid["c"], 0) << paid;
    EXPECT_EQ(paid["d"]["diamond"], diamonds + 20);
    EXPECT_EQ(paid["d"]["addDiamond"], 20);
    EXPECT_EQ(paid["d"]["boxCount"], -1) << "unchanged totals read -1";
    EXPECT_EQ(paid["d"]["coin"], -1);
    EXPECT_EQ(Receive("player_lv_grow", 0, 1)["c"], 2001) << "collected once";

    const int boxes = peer.Record("grower").boxCount;
    const auto box = Receive("box_lv_grow", 0, 1);
    ASSERT_EQ(box["c"], 0) << box;
    EXPECT_EQ(box["d"]["boxCount"], boxes + 5);
    EXPECT_EQ(box["d"]["addBoxCount"], 5);
    EXPECT_EQ(box["d"]["diamond"], -1);

    // Row 10 is one past the ten rows, -1 one before them, 3 is no reward type and the last pack
    // does not exist. All are 1000, a bad request, and not 2001.
    for (const auto& bad :
         {std::make_tuple("player_lv_grow", 10, 1), std::make_tuple("player_lv_grow", -1, 1),
          std::make_tuple("player_lv_grow", 0, 3), std::make_tuple("vip_grow", 0, 1)}) {
        EXPECT_EQ(Receive(std::get<0>(bad), std::get<1>(bad), std::get<2>(bad))["c"], 1000);
    }
    // Neither the repeated collection nor the refused requests added anything to the one payment
    // of 20.
    EXPECT_EQ(peer.Record("grower").diamond, diamonds + 20);
}

TEST_F(GiftPacks, AdvancedRewardOnlyAfterThePackWasBought) {
    // Level 10 opens rows 0 and 1 of the player pack but not row 2, whose milestone is 15.
    SetLevels(10, 1);
    EXPECT_EQ(Receive("player_lv_grow", 0, 2)["c"], 2001) << "not bought";
    // Collected before the purchase, so that the advanced collection of row 0 below has only its
    // own 100 left to pay.
    ASSERT_EQ(Receive("player_lv_grow", 0, 1)["c"], 0);
    BuyPlayerPack();
    const auto list = peer.Post("/kestro/benefits/v1/benefit-list", nullptr, "grower")["d"];
    EXPECT_EQ(list["player_lv_grow"]["vip"], true);
    EXPECT_EQ(list["box_lv_grow"]["vip"], false) << "only the pack bought";

    const int diamonds = peer.Record("grower").diamond;
    const auto advanced = Receive("player_lv_grow", 0, 2);
    ASSERT_EQ(advanced["c"], 0) << advanced;
    EXPECT_EQ(advanced["d"]["addDiamond"], 100);
    // Straight from an uncollected row, the advanced collection pays both rewards.
    const auto both = Receive("player_lv_grow", 1, 2);
    ASSERT_EQ(both["c"], 0) << both;
    EXPECT_EQ(both["d"]["addDiamond"], 30 + 150);
    // Counted from before both advanced collections: 100 for row 0, then 30 + 150 = 180 for row 1,
    // 280 in all.
    EXPECT_EQ(both["d"]["diamond"], diamonds + 100 + 180);
    // The advanced collection has used up the normal reward of this row too, so neither type pays
    // again.
    EXPECT_EQ(Receive("player_lv_grow", 1, 1)["c"], 2001);
    EXPECT_EQ(Receive("player_lv_grow", 1, 2)["c"], 2001);
    EXPECT_EQ(Receive("player_lv_grow", 2, 2)["c"], 2001) << "milestone 15 not reached";
    const auto row = peer.Post("/kestro/benefits/v1/benefit-list", nullptr,
                               "grower")["d"]["player_lv_grow"]["progressList"][1];
    EXPECT_EQ(row["rec"], true);
    EXPECT_EQ(row["vipRec"], true);
}

} // namespace

} // namespace KestroCatServerTest::GiftPackTests
