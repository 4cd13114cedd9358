/*
 * Checks the shared UserInfoManager store: its starting state, the merging of equipment texts, the
 * refusal of balance changes, the attribute sums and the level gates. The tests push data in
 * through the update methods and read it back through getters or through Worn(), which turns the
 * equipment list into comparable texts. The store is a singleton, so the expected numbers hold
 * only when a test starts from a fresh store, as the first test spells it out.
 */
#include "game/core/state/UserInfoManager.h"

#include "GameCoreTestSupport.h"
#include "game/model/EquipmentParseError.h"

#include <string>
#include <vector>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::BaseAttributeType;
using KestroCat::Model::CombatAttributesType;
using KestroCat::Model::EquipmentRarity;

// Returns copies, so a result kept from before an update can be compared with a later call. The
// pieces come in display order, not by slot number.
std::vector<std::string> Worn() {
    std::vector<std::string> texts;
    for (const auto& piece : UserInfoManager::Instance().Equipments()) {
        texts.push_back(piece->ToEquipmentString());
    }
    return texts;
}

class UserInfoManagerTest : public GameCoreTest {
protected:
    UserInfoManager& store = UserInfoManager::Instance();
};

TEST_F(UserInfoManagerTest, FreshStoreHasTwelvePlaceholdersInDisplayOrderAndTheDefaultRecord) {
    // Other tests index into this order: slot 9 is at index 0, slot 2 at 1 and slot 1 at 2.
    const std::vector<int> slots = {9, 2, 1, 3, 12, 5, 7, 10, 6, 8, 4, 11};
    const auto& list = store.Equipments();
    ASSERT_EQ(list.size(), 12u);
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(static_cast<int>(list[i]->Slot()), slots[i]);
        EXPECT_EQ(list[i]->Level(), 0);
        EXPECT_EQ(list[i]->Rarity(), EquipmentRarity::Unknown);
        EXPECT_TRUE(list[i]->Attributes().empty());
    }
    EXPECT_EQ(store.BaseInfo().Level, 1);
    EXPECT_EQ(store.UserInfo().BoxInfo.Level, 1);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 0);
    EXPECT_FALSE(store.UserInfo().CurMainlineTaskMsg);
}

TEST_F(UserInfoManagerTest, EquipmentListMergesBySlotAndIsAllOrNothing) {
    std::vector<std::string> list(12, "*");
    // The text begins with rarity, level and slot: rarity 4, level 10, slot 9, hence index 0. A
    // placeholder begins with "0_0_" for rarity and level 0.
    list[0] = "4_10_9_1#2#3#4";
    store.UpdateEquipmentList(list);
    auto worn = Worn();
    EXPECT_EQ(worn[0], "4_10_9_1#2#3#4");
    for (size_t i = 1; i < worn.size(); ++i) {
        EXPECT_EQ(worn[i].substr(0, 4), "0_0_") << i;
    }

    // Two pieces for one slot: the first wins; a "*" or a missing slot clears nothing.
    store.UpdateEquipmentList({"2_3_2_1#1#1#1", "5_9_2_9#9#9#9", "*"});
    worn = Worn();
    EXPECT_EQ(worn[0], "4_10_9_1#2#3#4");
    EXPECT_EQ(worn[1], "2_3_2_1#1#1#1");

    // A bad entry anywhere changes nothing at all.
    EXPECT_THROW(store.UpdateEquipmentList({"6_1_1_1#1#1#1", "12_1_3_1#1#1#1"}),
                 KestroCat::Model::EquipmentParseError);
    EXPECT_EQ(Worn(), worn);

    store.UpdateEquipmentList({});
    EXPECT_EQ(Worn(), worn);
}

TEST_F(UserInfoManagerTest, UpdateUserInfoKeepsTheListWhenAPieceIsBad) {
    store.UpdateEquipmentList({"4_10_9_1#2#3#4"});
    KestroCat::Model::UserInfo info;
    info.BaseInfo.Level = 30;
    // The good piece for slot 2 stands before the bad one and still must not land. Unlike
    // UpdateEquipmentList, UpdateUserInfo logs the failure instead of throwing, and the new level
    // is kept.
    info.EquipmentsStr = {"3_1_2_1#1#1#1", "bad"};
    LogCapture log;
    store.UpdateUserInfo(info);
    EXPECT_EQ(store.BaseInfo().Level, 30);
    EXPECT_EQ(Worn()[0], "4_10_9_1#2#3#4");
    EXPECT_EQ(Worn()[1].substr(0, 4), "0_0_");
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(UserInfoManagerTest, BalanceChangesAreRefusedBelowZero) {
    store.BaseInfo().Gem = 30;
    store.BaseInfo().Coin = 10;
    // The two balances are judged separately: 30 - 50 is refused, 10 + 100 is applied, and one
    // applied change is enough for true. A call that changes neither returns false, also when both
    // amounts are 0.
    EXPECT_TRUE(store.UpdateBaseInfo(-50, 100));
    EXPECT_EQ(store.BaseInfo().Gem, 30);
    EXPECT_EQ(store.BaseInfo().Coin, 110);
    EXPECT_FALSE(store.UpdateBaseInfo(-50, 0));
    EXPECT_FALSE(store.UpdateBaseInfo(0, 0));
    EXPECT_TRUE(store.UpdateBaseInfo(-30, 0));
    EXPECT_EQ(store.BaseInfo().Gem, 0);
    // Overflow is refused like a negative balance.
    store.BaseInfo().Coin = INT32_MAX - 1;
    EXPECT_FALSE(store.UpdateBaseInfo(0, 2));
    EXPECT_EQ(store.BaseInfo().Coin, INT32_MAX - 1);

    EXPECT_FALSE(store.UpdateBoxCountByRange(-1));
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 0);
    EXPECT_FALSE(store.UpdateBoxCountByRange(0));
    EXPECT_TRUE(store.UpdateBoxCountByRange(3));
    EXPECT_TRUE(store.UpdateBoxCountByRange(-3));
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 0);
}

TEST_F(UserInfoManagerTest, AttributeSumsAndTheirFormats) {
    EXPECT_EQ(store.GetCombatAttributeValue(CombatAttributesType::Combo), "0.00%");
    EXPECT_EQ(store.GetBaseAttributeValue(BaseAttributeType::Unknown), "0");
    // Gladiator 1.5 and 2 on two pieces; Combo twice on one piece counts twice.
    store.UpdateEquipmentList({"4_1_9_10#200#30#4_19:150#2:125#2:100", "3_1_2_5#100#20#6_19:200"});
    EXPECT_EQ(store.GetCombatAttributeValue(CombatAttributesType::Gladiator), "3.50");
    EXPECT_EQ(store.GetCombatAttributeValue(CombatAttributesType::Combo), "2.25%");
    EXPECT_EQ(store.GetBaseAttributeValue(BaseAttributeType::Speed), "15");
    EXPECT_EQ(store.GetBaseAttributeValue(BaseAttributeType::Health), "300");
    EXPECT_EQ(store.GetBaseAttributeValue(BaseAttributeType::Attack), "50");
    EXPECT_EQ(store.GetBaseAttributeValue(BaseAttributeType::Defense), "10");
    EXPECT_EQ(store.GetBaseAttributeValue(static_cast<BaseAttributeType>(0)), "0");
}

TEST_F(UserInfoManagerTest, RarityCountDoesNotBuildTheList) {
    // The list is built on the first Equipments() call, so the count is 0 before it and 12
    // placeholders after it.
    EXPECT_EQ(store.GetCurEquipmentCountByEquipmentRarity(EquipmentRarity::Unknown), 0);
    store.Equipments();
    EXPECT_EQ(store.GetCurEquipmentCountByEquipmentRarity(EquipmentRarity::Unknown), 12);
    store.UpdateEquipmentList({"3_1_9_1#1#1#1", "3_1_2_1#1#1#1", "4_1_1_1#1#1#1"});
    EXPECT_EQ(store.GetCurEquipmentCountByEquipmentRarity(EquipmentRarity::Fine), 2);
    EXPECT_EQ(store.GetCurEquipmentCountByEquipmentRarity(EquipmentRarity::Rare), 1);
}

TEST_F(UserInfoManagerTest, LevelGates) {
    // The rows sit on both sides of the gates: the shop opens at level 10, the bird at 20.
    const struct {
        int level;
        bool shop;
        bool bird;
    } table[] = {
        {1, false, false}, {9, false, false}, {10, true, false}, {19, true, false}, {20, true, true}};
    for (const auto& row : table) {
        store.BaseInfo().Level = row.level;
        EXPECT_EQ(store.ShowShopBtn(), row.shop) << row.level;
        EXPECT_EQ(store.ShowBird(), row.bird) << row.level;
    }
}

TEST_F(UserInfoManagerTest, UnionIdIsStableAndNotEmpty) {
    const std::string first = store.UnionId();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(store.UnionId(), first);
}

TEST_F(UserInfoManagerTest, BoxFieldSetters) {
    // The values differ from one another, so a setter that wrote to the wrong field would show.
    store.UpdateBoxLevel(4);
    store.UpdateBoxExp(7);
    store.UpdateBoxLvUpState(1);
    store.UpdateBoxLvCountdown(90);
    const auto& box = store.UserInfo().BoxInfo;
    EXPECT_EQ(box.Level, 4);
    EXPECT_EQ(box.exp, 7);
    EXPECT_EQ(box.status, 1);
    EXPECT_EQ(box.et, 90);
}

} // namespace
} // namespace GameCoreTests
