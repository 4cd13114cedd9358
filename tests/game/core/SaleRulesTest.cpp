/*
 * Checks how SaleRules prices a parsed piece and how it reads the [sale] settings table. Settings
 * that cannot be used lead to rules that are not known and not to an exception, and rules without
 * data price a piece at 0.
 */
#include "game/core/config/SaleRules.h"

#include "framework/util/Settings.h"
#include "game/model/Equipment.h"

#include <gtest/gtest.h>

namespace KestroCatSaleRulesTest {
namespace {

using KestroCat::Config::SaleRules;
using KestroCat::Model::Equipment;

TEST(SaleRulesTest, APieceIsPricedByItsRarityAndLevelAsTheServerPricesIt) {
    // The list holds coins by rarity, starting at rarity 1, and the 2 is added per level. "2_5"
    // takes the second entry plus five levels: 40 + 2 * 5 = 50.
    const SaleRules rules{{20, 40, 80, 150, 300, 600, 1200, 2500, 5000}, 2};
    const struct {
        const char* piece; // "rarity_level_slot_stats"
        int64_t price;
    } cases[] = {
        {"1_1_1_10#20#30#40", 20 + 2},
        {"2_5_1_10#20#30#40", 40 + 10},
        {"9_10_3_10#20#30#40", 5000 + 20},
        {"5_0_2_10#20#30#40", 300 + 2}, // level 0 counts as one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rules.Price(Equipment::ParseEquipment(c.piece)), c.price) << c.piece;
    }
    EXPECT_EQ(SaleRules{}.Price(Equipment::ParseEquipment("1_1_1_10#20#30#40")), 0) << "no rules, no price";
}

TEST(SaleRulesTest, SettingsGiveTheRulesAndABadListShowsNoPrice) {
    // One bad value voids the whole table: a negative coin also drops the valid coin_per_level of
    // 4, which then reads 0.
    const struct {
        const char* toml;
        bool known;
        int64_t perLevel;
    } cases[] = {
        {"[sale]\ncoin = [1, 2, 3]\ncoin_per_level = 4\n", true, 4},
        {"[sale]\ncoin = [1, -2, 3]\ncoin_per_level = 4\n", false, 0},
        {"[sale]\ncoin = [1, 2, 3]\ncoin_per_level = -1\n", false, 0},
        {"[sale]\ncoin = \"cheap\"\n", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        KorvFramework::Utility::Settings settings;
        settings.MergeToml(c.toml, "test");
        const SaleRules rules = SaleRules::FromSettings(settings);
        EXPECT_EQ(rules.Known(), c.known) << c.toml;
        EXPECT_EQ(rules.coinPerLevel, c.perLevel) << c.toml;
    }
}

} // namespace
} // namespace KestroCatSaleRulesTest
