/*
 * Checks how rarities, slots, base attributes and combat attributes turn into localization keys,
 * and how those keys become display names. The enumeration value picks a key, and the shared
 * lookup in the localizer then turns the key into text. Values outside the listed ones give the
 * key "Unknown" instead of failing. The lookup is global state, so a test that installs one has to
 * clear it again.
 */
#include "game/model/BaseAttributesTypeExtension.h"
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/model/TermLocalizer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace EnumerationTermsTests {

using namespace KestroCat::Model;

namespace {

// The rows cover the listed rarities 1 to 9 and the values on both sides. 0, 10 and -1 share one
// fallback: the "Unknown" key with white for both colours.
TEST(ModelEnumerationTerms, RarityTermsAndColours) {
    struct Row {
        int32_t value;
        std::string term;
        std::string color;
        std::string outline;
    };
    const std::vector<Row> rows = {
        {0, "Unknown", "#FFFFFF", "#FFFFFF"},          {1, "Rarity/Normal", "#F0F0EE", "#87877B"},
        {2, "Rarity/Excellent", "#CCFB69", "#409312"}, {3, "Rarity/Fine", "#51B9F9", "#0A6297"},
        {4, "Rarity/Rare", "#BF86DC", "#6F2794"},      {5, "Rarity/Epic", "#FFFF53", "#959506"},
        {6, "Rarity/Legendary", "#F49223", "#915108"}, {7, "Rarity/Divine", "#F65656", "#98120B"},
        {8, "Rarity/Godly", "#62EFFF", "#098DA0"},     {9, "Rarity/Origin", "#EF79BB", "#BB2178"},
        {10, "Unknown", "#FFFFFF", "#FFFFFF"},         {-1, "Unknown", "#FFFFFF", "#FFFFFF"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // The cast lets numbers with no matching rarity reach the lookups, which is how the
        // fallback is tested.
        const auto rarity = static_cast<EquipmentRarity>(row.value);
        EXPECT_EQ(EquipmentRarityExtension::GetNameTerm(rarity), row.term);
        EXPECT_EQ(EquipmentRarityExtension::GetColor(rarity), row.color);
        EXPECT_EQ(EquipmentRarityExtension::GetOutLineColor(rarity), row.outline);
    }
}

// The position in the list is the numeric value of the slot, so the order of these strings is part
// of the check: index 9 must be the weapon and index 12 the shield.
TEST(ModelEnumerationTerms, SlotAndBaseAttributeTerms) {
    const std::vector<std::string> slots = {
        "Unknown",
        "EquipmentType/Shoulder",
        "EquipmentType/Helmet",
        "EquipmentType/Necklace",
        "EquipmentType/Bracer",
        "EquipmentType/Armor",
        "EquipmentType/Gloves",
        "EquipmentType/Belt",
        "EquipmentType/Pants",
        "EquipmentType/Weapon",
        "EquipmentType/Ring",
        "EquipmentType/Shoes",
        "EquipmentType/Shield",
    };
    for (int32_t value = 0; value < static_cast<int32_t>(slots.size()); ++value) {
        EXPECT_EQ(EquipmentTypeExtension::GetNameTerm(static_cast<EquipmentType>(value)), slots[value]);
    }
    // 13 is the first value past the table and -5 lies before it, so both ends of the range are
    // covered.
    EXPECT_EQ(EquipmentTypeExtension::GetNameTerm(static_cast<EquipmentType>(13)), "Unknown");
    EXPECT_EQ(EquipmentTypeExtension::GetNameTerm(static_cast<EquipmentType>(-5)), "Unknown");

    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType::Speed), "Attribute/Speed");
    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType::Health), "Attribute/Health");
    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType::Attack), "Attribute/Attack");
    // The key is spelt "Defence" although the enumeration member is Defense. The key has to match
    // the localization data, so the two spellings must not be unified on one side alone.
    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType::Defense), "Attribute/Defence");
    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(BaseAttributeType::Unknown), "Unknown");
    EXPECT_EQ(BaseAttributesTypeExtension::GetNameTerm(static_cast<BaseAttributeType>(5)), "Unknown");
}

// An unlisted number has its own digits as member name, so 21 gives "21", while both of its terms
// fall back to "Unknown". A listed id gets two keys made from the same member name under different
// prefixes.
TEST(ModelEnumerationTerms, CombatAttributeTermsFollowTheMemberName) {
    struct Row {
        int32_t value;
        std::string member;
        std::string name;
        std::string info;
    };
    const std::vector<Row> rows = {
        {1, "Stun", "EquipmentAttributes/Stun", "CombatAttributesType/Stun"},
        {3, "CriticalStrike", "EquipmentAttributes/CriticalStrike", "CombatAttributesType/CriticalStrike"},
        {9, "IgnoreCriticalStrike", "EquipmentAttributes/IgnoreCriticalStrike",
         "CombatAttributesType/IgnoreCriticalStrike"},
        {11, "IgnoreCounterattack", "EquipmentAttributes/IgnoreCounterattack",
         "CombatAttributesType/IgnoreCounterattack"},
        {19, "Gladiator", "EquipmentAttributes/Gladiator", "CombatAttributesType/Gladiator"},
        {20, "IgnoreLifesteal", "EquipmentAttributes/IgnoreLifesteal",
         "CombatAttributesType/IgnoreLifesteal"},
        {0, "Unknown", "Unknown", "Unknown"},
        {21, "21", "Unknown", "Unknown"},
        {25, "25", "Unknown", "Unknown"},
        {-1, "-1", "Unknown", "Unknown"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const auto id = static_cast<CombatAttributesType>(row.value);
        EXPECT_EQ(CombatAttributesTypeExtension::GetMemberName(id), row.member);
        EXPECT_EQ(CombatAttributesTypeExtension::GetNameTerm(id), row.name);
        EXPECT_EQ(CombatAttributesTypeExtension::GetInfoTerm(id), row.info);
    }
    // Every listed id has its own pair of terms.
    for (int32_t value = 1; value <= 20; ++value) {
        const auto id = static_cast<CombatAttributesType>(value);
        // Because the keys follow the member names, renaming a member also changes the keys that
        // are looked up.
        EXPECT_EQ(CombatAttributesTypeExtension::GetNameTerm(id),
                  "EquipmentAttributes/" + CombatAttributesTypeExtension::GetMemberName(id));
        EXPECT_EQ(CombatAttributesTypeExtension::GetInfoTerm(id),
                  "CombatAttributesType/" + CombatAttributesTypeExtension::GetMemberName(id));
    }
}

TEST(ModelEnumerationTerms, NamesGoThroughTheLocalization) {
    // Answering "?" for the other terms shows that the names come from the lookup and that its
    // answer is passed on as it is.
    TermLocalizer::SetLookup([](std::string_view term) { return term == "Rarity/Epic" ? "史诗" : "?"; });
    EXPECT_EQ(EquipmentRarityExtension::GetName(EquipmentRarity::Epic), "史诗");
    EXPECT_EQ(EquipmentTypeExtension::GetName(EquipmentType::Ring), "?");
    EXPECT_EQ(CombatAttributesTypeExtension::GetInfo(CombatAttributesType::Stun), "?");
    // Clearing the lookup makes the raw key the display name, which the next line checks, and
    // keeps this lambda from affecting later tests.
    TermLocalizer::SetLookup(nullptr);
    EXPECT_EQ(BaseAttributesTypeExtension::GetName(BaseAttributeType::Defense), "Attribute/Defence");
}

} // namespace

} // namespace EnumerationTermsTests
