/*
 * Checks what a decoded piece shows to the player and the log: sprite paths, attribute value texts
 * and the long text form. Pieces are built from wire strings, so these tests also depend on the
 * parser. Names in the log text pass through the global term lookup, which is cleared after each
 * log test.
 */
#include "game/model/Equipment.h"
#include "game/model/TermLocalizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EquipmentPresentationTests {

using namespace KestroCat::Model;

namespace {

TEST(ModelEquipmentPresentation, IconAndBackgroundPaths) {
    struct Case {
        std::string input;
        std::string icon;
        std::string bg;
    };
    // The icon path has the slot first and then the rarity, the reverse of their order in the
    // input: "6_1_9" gives "9-6". The background depends on the rarity alone, and rarity 0 still
    // has paths.
    const std::vector<Case> cases = {
        {"6_1_9_0#0#0#0", "Equipment/equipment-icon-9-6", "Equipment/equipment-bg-6"},
        {"9_1_12_0#0#0#0", "Equipment/equipment-icon-12-9", "Equipment/equipment-bg-9"},
        {"0_0_1_0#0#0#0", "Equipment/equipment-icon-1-0", "Equipment/equipment-bg-0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const Equipment piece = Equipment::ParseEquipment(c.input);
        EXPECT_EQ(piece.GetIconPatch(), c.icon);
        EXPECT_EQ(piece.GetBgPatch(), c.bg);
    }
}

TEST(ModelEquipmentPresentation, ValueTextIsPercentExceptGladiator) {
    struct Case {
        CombatAttributesType id;
        float value;
        std::string text;
    };
    // Trailing zeros are dropped, so 2.5 stays "2.5%" and 0 is "0%". An unlisted id such as 25 is
    // shown as a percentage too. In the last case 21474836.47 loses its fraction, because a float
    // of that size can hold even whole numbers only.
    const std::vector<Case> cases = {
        {CombatAttributesType::Gladiator, 3.0f, "3"},
        {CombatAttributesType::Gladiator, 123.45f, "123.45"},
        {CombatAttributesType::Combo, 3.06f, "3.06%"},
        {CombatAttributesType::Counterattack, 0.01f, "0.01%"},
        {CombatAttributesType::Recovery, 3.88f, "3.88%"},
        {CombatAttributesType::Evasion, 2.5f, "2.5%"},
        {CombatAttributesType::Stun, 0.0f, "0%"},
        {CombatAttributesType::Stun, -1.5f, "-1.5%"},
        {static_cast<CombatAttributesType>(25), 1.0f, "1%"},
        // The largest wire value, in plain digits rather than an exponent.
        {CombatAttributesType::Combo, 2147483647 / 100.0f, "21474836%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CombatAttribute(c.id, c.value).GetValueStr(), c.text);
    }
}

class ModelEquipmentLogText : public ::testing::Test {
protected:
    // Runs even when a check fails, so an installed lookup cannot reach the next test.
    void TearDown() override { TermLocalizer::SetLookup(nullptr); }
};

TEST_F(ModelEquipmentLogText, ListsStatsAndAttributesWithTrimmedSeparator) {
    // With no lookup installed the raw terms appear. Id 25 has no member name, so it prints as its
    // digits with "Unknown". The last entry has no separator after it, and a piece without
    // attributes prints "[]".
    const Equipment piece = Equipment::ParseEquipment("6_92_9_342#9451#2108#786_2:306#16:388#25:100");
    EXPECT_EQ(piece.ToString(),
              "Rarity[稀有度]: Rarity/Legendary, Index[等级]: 92, Slot[装备]: EquipmentType/Weapon, "
              "BaseAttrs[基础属性]: [Speed[速度]: 342, Health[生命力]: 9451, Attack[攻击力]: 2108, "
              "Defense[防御力]: 786], CombatAttributes[战斗属性]: [Combo[EquipmentAttributes/Combo]: 3.06%, "
              "Recovery[EquipmentAttributes/Recovery]: 3.88%, 25[Unknown]: 1%]");
    EXPECT_EQ(Equipment::ParseEquipment("1_94_2_226#7901#1870#668").ToString(),
              "Rarity[稀有度]: Rarity/Normal, Index[等级]: 94, Slot[装备]: EquipmentType/Helmet, "
              "BaseAttrs[基础属性]: [Speed[速度]: 226, Health[生命力]: 7901, Attack[攻击力]: 1870, "
              "Defense[防御力]: 668], CombatAttributes[战斗属性]: []");
}

TEST_F(ModelEquipmentLogText, UsesTheInstalledLocalization) {
    // The angle brackets mark the parts that went through the lookup, as opposed to fixed labels
    // and member names.
    TermLocalizer::SetLookup([](std::string_view term) { return "<" + std::string(term) + ">"; });
    const std::string text = Equipment::ParseEquipment("6_92_9_1#2#3#4_2:306").ToString();
    EXPECT_NE(text.find("Rarity[稀有度]: <Rarity/Legendary>, "), std::string::npos) << text;
    EXPECT_NE(text.find("Slot[装备]: <EquipmentType/Weapon>, "), std::string::npos) << text;
    EXPECT_NE(text.find("[Combo[<EquipmentAttributes/Combo>]: 3.06%]"), std::string::npos) << text;
    TermLocalizer::SetLookup(nullptr);
    EXPECT_EQ(TermLocalizer::Localize("Rarity/Epic"), "Rarity/Epic");
}

} // namespace

} // namespace EquipmentPresentationTests
