/*
 * Builds the complete rule set from the settings and answers lookups on it. Values are checked as
 * they are read, and code after a failed check relies on that failure call not returning. Short
 * settings, often just a first and a last value, are expanded into full tables for box levels and
 * adventure levels. Some parts depend on earlier ones: the store lists the gift packs as products,
 * so the packs have to be built first. The lookups at the end lean on the checks too, since the
 * clamped ones need tables with at least one row.
 */
#include "server/rules/GameRules.h"

#include "framework/util/SettingsTable.h"
#include "game/model/GameDefine.h"
#include "game/protocol/GiftPackMsg.h"
#include "server/SettingCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KestroCatServer {

using KorvFramework::Utility::Settings;

namespace {

constexpr int AdventureRewardBox = 1;
constexpr int AdventureRewardDiamond = 3;

// Weights need not add up to 1, as they are divided by their sum: weights of 70, 20 and 10 with
// the rest 0 become 0.7, 0.2 and 0.1. Later code can then treat the result as probabilities.
std::array<double, RarityCount> Odds(const Settings& s, const std::string& key) {
    auto values = s.GetDoubleList(key);
    if (values.size() != RarityCount) {
        SettingCheck::Fail(key, "must list 9 rarity weights (Normal..Origin)");
    }
    std::array<double, RarityCount> odds{};
    double sum = 0;
    for (int i = 0; i < RarityCount; ++i) {
        // Written as a negated comparison so that NaN, which fails every ordered comparison, is
        // rejected as well.
        if (!(values[i] >= 0)) {
            SettingCheck::Fail(key, "weights must not be negative");
        }
        odds[i] = values[i];
        sum += values[i];
    }
    // This also protects the division below from a sum of 0.
    if (sum <= 0) {
        SettingCheck::Fail(key, "weights must not all be 0");
    }
    for (auto& o : odds) {
        o /= sum;
    }
    return odds;
}

template <size_t N>
std::array<int, N> IntRow(const Settings& s, const std::string& key, int64_t min, int64_t max) {
    // The row length comes from the template argument, so the setting must fill the target array
    // exactly. Values are compared with the limits before they are narrowed to int, so limits
    // passed in must themselves fit an int.
    auto values = s.GetIntList(key);
    if (values.size() != N) {
        SettingCheck::Fail(key, "must list " + std::to_string(N) + " whole numbers");
    }
    std::array<int, N> row{};
    for (size_t i = 0; i < N; ++i) {
        if (values[i] < min || values[i] > max) {
            SettingCheck::Fail(key, "values must be between " + std::to_string(min) + " and " +
                                        std::to_string(max));
        }
        row[i] = static_cast<int>(values[i]);
    }
    return row;
}

// The cast loses nothing as long as the caller's limits fit an int; keep that in mind when raising
// a maximum.
int Int(const Settings& s, const std::string& key, int64_t min, int64_t max) {
    return static_cast<int>(SettingCheck::Int(s, key, min, max));
}

// The client's box level table and the main page contract have exactly this many rows.
constexpr int BoxLevels = 30;
constexpr int64_t MsPerSecond = 1000;

// A countdown the client shows and ends in whole seconds: the server's must not differ by a
// fraction of one, or the client's own finish comes before the server's.
int64_t WholeSecondsMs(const Settings& s, const std::string& key, int64_t min, int64_t max) {
    const int64_t value = SettingCheck::Int(s, key, min, max);
    if (value % MsPerSecond != 0) {
        SettingCheck::Fail(key, "must be a whole number of seconds (a multiple of 1000)");
    }
    return value;
}

// Rows between the first and last level: prices and countdowns grow geometrically (countdowns
// rounded to whole seconds), odds blend linearly from the first row's to the last row's.
std::vector<BoxLevelRow> BuildBoxLevels(const Settings& s) {
    const int levels = Int(s, "rules.box.levels", 1, 100);
    // The setting is only accepted at the exact count, so changing the number of levels means
    // changing the constant together with the client's table.
    if (levels != BoxLevels) {
        SettingCheck::Fail("rules.box.levels", "must be " + std::to_string(BoxLevels) +
                                                   ", the number of box levels the client knows");
    }
    const int stepFirst = Int(s, "rules.box.step_first", 1, 5);
    const int stepLast = Int(s, "rules.box.step_last", 1, 5);
    const int coinFirst = Int(s, "rules.box.coin_first", 1, 100000000);
    // Using the first price as the minimum for the last keeps the growth ratio at 1 or more, so
    // the curve cannot fall. The countdown limits below work the same way.
    const int coinLast = Int(s, "rules.box.coin_last", coinFirst, 1000000000);
    const int64_t periodFirst =
        WholeSecondsMs(s, "rules.box.upgrade_ms_first", 1000, 365LL * 24 * 3600 * 1000);
    const int64_t periodLast =
        WholeSecondsMs(s, "rules.box.upgrade_ms_last", periodFirst, 365LL * 24 * 3600 * 1000);
    const auto oddsFirst = Odds(s, "rules.box.odds_first");
    const auto oddsLast = Odds(s, "rules.box.odds_last");

    std::vector<BoxLevelRow> rows;
    for (int level = 1; level <= levels; ++level) {
        // Position in the table from 0 at the first level to 1 at the last; level 16 of 30 gives
        // 15/29, about 0.52. The single-row case avoids dividing by zero.
        const double t = levels == 1 ? 0.0 : static_cast<double>(level - 1) / (levels - 1);
        BoxLevelRow row;
        row.level = level;
        row.step = static_cast<int>(std::lround(stepFirst + (stepLast - stepFirst) * t));
        // Each level multiplies the price by the same factor. From 100 to 10000, a position of 0.5
        // would give 100 * 100^0.5 = 1000, not the linear midpoint of 5050.
        row.coin =
            static_cast<int>(std::lround(coinFirst * std::pow(static_cast<double>(coinLast) / coinFirst, t)));
        // The curve is computed in seconds and rounded before going back to milliseconds, which is
        // what makes each countdown a whole number of seconds.
        const double seconds = static_cast<double>(periodFirst) / MsPerSecond *
                               std::pow(static_cast<double>(periodLast) / periodFirst, t);
        row.upgradePeriods = static_cast<int64_t>(std::llround(seconds)) * MsPerSecond;
        double sum = 0;
        for (int r = 0; r < RarityCount; ++r) {
            row.levelRarityList[r] = oddsFirst[r] + (oddsLast[r] - oddsFirst[r]) * t;
            sum += row.levelRarityList[r];
        }
        // Both ends already sum to 1, so the blend does too apart from floating-point error, and
        // this division removes what is left of it.
        for (auto& p : row.levelRarityList) {
            p /= sum;
        }
        // Keep prices strictly rising even where rounding would flatten them.
        if (!rows.empty()) {
            // The floor is the previous row, not the curve, so it can carry prices past the
            // configured last value: with first and last both 100, the rows run 100, 101, 102 and
            // so on up to 129. The countdown floor adds a full second to stay on whole seconds.
            row.coin = std::max(row.coin, rows.back().coin + 1);
            row.upgradePeriods = std::max(row.upgradePeriods, rows.back().upgradePeriods + 1000);
        }
        rows.push_back(row);
    }
    return rows;
}

// Task rows are read by indexed paths ("rules.tasks[2].desc"), so an error names the row.
std::vector<MainlineTaskRow> BuildTasks(const Settings& s) {
    // The node is looked up directly so that a missing key and a value of the wrong type can be
    // reported as different errors.
    const toml::node* node = s.Table().at_path("rules.tasks").node();
    if (node == nullptr) {
        SettingCheck::Fail("rules.tasks", "is missing");
    }
    const toml::array* array = node->as_array();
    if (array == nullptr) {
        SettingCheck::Fail("rules.tasks", "must be an array of tables ([[rules.tasks]])");
    }
    std::vector<MainlineTaskRow> tasks;
    for (size_t index = 0; index < array->size(); ++index) {
        const std::string prefix = "rules.tasks[" + std::to_string(index) + "]";
        if (!array->get(index)->is_table()) {
            SettingCheck::Fail(prefix, "must be a table");
        }
        MainlineTaskRow task;
        task.taskId = Int(s, prefix + ".task_id", 1, 1000000);
        task.desc = s.GetString(prefix + ".desc");
        task.conditionType = Int(s, prefix + ".condition_type", 1, 29);
        task.conditionValue = Int(s, prefix + ".condition_value", 1, 1000000000);
        // Types and counts are two parallel lists: the count at position i belongs to the type at
        // position i, which is why their lengths must match before they are combined.
        for (const int64_t type : s.GetIntList(prefix + ".reward_type")) {
            if (type < 0 || type > 1000000) {
                SettingCheck::Fail(prefix + ".reward_type", "values must be between 0 and 1000000");
            }
            task.rewardType.push_back(static_cast<int>(type));
        }
        const auto counts = s.GetIntList(prefix + ".reward_count");
        if (counts.size() != task.rewardType.size()) {
            SettingCheck::Fail(prefix + ".reward_count", "must have one count per reward_type");
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] < 0 || counts[i] > 1000000000) {
                SettingCheck::Fail(prefix + ".reward_count", "values must be between 0 and 1000000000");
            }
            // The map is keyed by the reward type as text, so type 3 with count 50 is stored as
            // "3" -> 50. Assignment means that a type listed twice keeps its last count.
            task.rewardMapCount[std::to_string(task.rewardType[i])] = static_cast<int>(counts[i]);
        }
        // Comparing with the previous row alone is enough to rule out duplicates anywhere, because
        // the ids before it already rise.
        if (!tasks.empty() && task.taskId <= tasks.back().taskId) {
            SettingCheck::Fail(prefix + ".task_id", "task ids must rise");
        }
        tasks.push_back(std::move(task));
    }
    if (tasks.empty()) {
        SettingCheck::Fail("rules.tasks", "needs at least one task");
    }
    return tasks;
}

// Linear from first to last over `count` rows, rounded.
int Blend(int first, int last, int index, int count) {
    // The index counts from 0, so index 0 gives the first value and count - 1 the last. Going from
    // 10 to 20 over 4 rows, index 1 gives 10 + 10/3, rounded to 13. The last value may be lower
    // than the first.
    const double t = count <= 1 ? 0.0 : static_cast<double>(index) / (count - 1);
    return static_cast<int>(std::lround(first + (last - first) * t));
}

// An amount of 0 adds no entry, so a level or chapter without rewards gets an empty list instead
// of rewards of zero. Boxes come before diamonds when both are present.
std::vector<AdventureReward> Rewards(int boxes, int diamonds) {
    std::vector<AdventureReward> rewards;
    if (boxes > 0) {
        rewards.push_back({AdventureRewardBox, boxes});
    }
    if (diamonds > 0) {
        rewards.push_back({AdventureRewardDiamond, diamonds});
    }
    return rewards;
}

// Level strengths grow geometrically over the whole chain, so every level asks for a bit
// more than the one before and better equipment is what moves a player on.
void BuildAdventure(const Settings& s, GameRules& rules) {
    // Appends to the level, chapter reward and sweep price lists, so it expects a rule set in
    // which these are still empty.
    const int chapters = Int(s, "rules.adventure.chapters", 1, 1000);
    const int perChapter = Int(s, "rules.adventure.levels_per_chapter", 1, 100);
    const int64_t strengthFirst = SettingCheck::Int(s, "rules.adventure.strength_first", 1, 1000000000);
    const int64_t strengthLast =
        SettingCheck::Int(s, "rules.adventure.strength_last", strengthFirst, 1000000000000LL);
    const int boxFirst = Int(s, "rules.adventure.level_box_first", 0, 100000);
    const int boxLast = Int(s, "rules.adventure.level_box_last", 0, 100000);
    const int diamondFirst = Int(s, "rules.adventure.level_diamond_first", 0, 100000);
    const int diamondLast = Int(s, "rules.adventure.level_diamond_last", 0, 100000);
    const int chapterBoxFirst = Int(s, "rules.adventure.chapter_box_first", 0, 100000);
    const int chapterBoxLast = Int(s, "rules.adventure.chapter_box_last", 0, 100000);
    const int chapterDiamondFirst = Int(s, "rules.adventure.chapter_diamond_first", 0, 100000);
    const int chapterDiamondLast = Int(s, "rules.adventure.chapter_diamond_last", 0, 100000);
    // At the largest allowed settings this is 1000 * 100 = 100000, well within an int.
    const int total = chapters * perChapter;
    for (int i = 0; i < total; ++i) {
        const double t = total == 1 ? 0.0 : static_cast<double>(i) / (total - 1);
        AdventureLevelRow row;
        // Chapter and level both count from 1. With 10 levels per chapter, index 23 becomes
        // chapter 3, level 4.
        row.chapter = i / perChapter + 1;
        row.level = i % perChapter + 1;
        row.strength = static_cast<int64_t>(std::llround(
            static_cast<double>(strengthFirst) *
            std::pow(static_cast<double>(strengthLast) / static_cast<double>(strengthFirst), t)));
        // Rounding can give neighbouring levels the same strength when the range is narrow, so
        // each one is raised to at least one above the level before. As with box prices, this can
        // push the end of the chain above the configured last strength.
        if (!rules.adventureLevels.empty()) {
            row.strength = std::max(row.strength, rules.adventureLevels.back().strength + 1);
        }
        // Level rewards are blended over the whole chain, not restarted in each chapter.
        row.rewards = Rewards(Blend(boxFirst, boxLast, i, total), Blend(diamondFirst, diamondLast, i, total));
        rules.adventureLevels.push_back(std::move(row));
    }
    // The entry at index c belongs to chapter c + 1, so a reader with a chapter number has to
    // subtract 1.
    for (int c = 0; c < chapters; ++c) {
        rules.chapterRewards.push_back(Rewards(Blend(chapterBoxFirst, chapterBoxLast, c, chapters),
                                               Blend(chapterDiamondFirst, chapterDiamondLast, c, chapters)));
    }
    const auto weights = s.GetDoubleList("rules.adventure.strength_weights");
    if (weights.size() != 4) {
        SettingCheck::Fail("rules.adventure.strength_weights",
                           "must list 4 weights (speed, health, attack, defence)");
    }
    for (size_t i = 0; i < 4; ++i) {
        // The negated range test also turns away NaN, which would otherwise spoil any strength
        // computed with these weights.
        if (!(weights[i] >= 0 && weights[i] <= 1000)) {
            SettingCheck::Fail("rules.adventure.strength_weights", "weights must be between 0 and 1000");
        }
        rules.strengthWeights[i] = weights[i];
    }
    rules.sweepsPerDay = Int(s, "rules.adventure.sweeps_per_day", 0, 1000);
    for (const int64_t price : s.GetIntList("rules.adventure.sweep_prices")) {
        if (price < 0 || price > 1000000) {
            SettingCheck::Fail("rules.adventure.sweep_prices", "values must be between 0 and 1000000");
        }
        rules.sweepPrices.push_back(static_cast<int>(price));
    }
    // SweepPrice clamps its index to this list, and an empty one would leave it no valid index.
    if (rules.sweepPrices.empty()) {
        SettingCheck::Fail("rules.adventure.sweep_prices", "needs at least one price");
    }
}

// Three lists of one length read as rows: the milestones must rise.
GiftPackRule BuildGiftPack(const Settings& s, const std::string& name, const std::string& kind,
                           int maxLevel) {
    // The pack name is part of the setting keys, so renaming a pack also means renaming its three
    // lists in the settings.
    const std::string prefix = "rules.gift_packs." + name;
    const auto milestones = s.GetIntList(prefix + "_milestones");
    const auto rewards = s.GetIntList(prefix + "_rewards");
    const auto vipRewards = s.GetIntList(prefix + "_vip_rewards");
    if (rewards.size() != milestones.size()) {
        SettingCheck::Fail(prefix + "_rewards", "must have one reward per milestone");
    }
    if (vipRewards.size() != milestones.size()) {
        SettingCheck::Fail(prefix + "_vip_rewards", "must have one reward per milestone");
    }
    GiftPackRule pack{name, kind, {}};
    for (size_t i = 0; i < milestones.size(); ++i) {
        // Strictly rising milestones also exclude duplicates. The test on i keeps the first row
        // from reading before the start of the list. Empty lists pass and give a pack without
        // rows.
        if (milestones[i] < 1 || milestones[i] > maxLevel || (i > 0 && milestones[i] <= milestones[i - 1])) {
            SettingCheck::Fail(prefix + "_milestones",
                               "levels must rise and stay between 1 and " + std::to_string(maxLevel));
        }
        if (rewards[i] < 0 || rewards[i] > 1000000 || vipRewards[i] < 0 || vipRewards[i] > 1000000) {
            SettingCheck::Fail(prefix + "_rewards", "rewards must be between 0 and 1000000");
        }
        pack.rows.push_back(
            {static_cast<int>(milestones[i]), static_cast<int>(rewards[i]), static_cast<int>(vipRewards[i])});
    }
    return pack;
}

// The expected size comes from the list of product ids, so position i in the result can be paired
// with id i without further checks.
std::vector<int> Counts(const Settings& s, const std::string& key, size_t size, int min, int max) {
    const auto values = s.GetIntList(key);
    if (values.size() != size) {
        SettingCheck::Fail(key, "must have one value per product");
    }
    std::vector<int> counts;
    for (const int64_t v : values) {
        if (v < min || v > max) {
            SettingCheck::Fail(key, "values must be between " + std::to_string(min) + " and " +
                                        std::to_string(max));
        }
        counts.push_back(static_cast<int>(v));
    }
    return counts;
}

// Needs the gift packs to be filled in already. Within it, the store products must be complete
// before the placements are read, because each placement is checked against them.
void BuildStore(const Settings& s, GameRules& rules) {
    const auto coinIds = s.GetStringList("rules.store.coin_products");
    const auto coinPrices = Counts(s, "rules.store.coin_product_diamonds", coinIds.size(), 1, 1000000);
    const auto coinAmounts = Counts(s, "rules.store.coin_product_coins", coinIds.size(), 1, 1000000000);
    for (size_t i = 0; i < coinIds.size(); ++i) {
        rules.coinProducts.push_back({coinIds[i], coinPrices[i], coinAmounts[i]});
    }
    const auto diamondIds = s.GetStringList("rules.store.diamond_products");
    const auto diamondCounts = Counts(s, "rules.store.diamond_product_counts", diamondIds.size(), 1, 1000000);
    for (size_t i = 0; i < diamondIds.size(); ++i) {
        rules.storeProducts.push_back({diamondIds[i], diamondCounts[i], ""});
    }
    // A pack is sold under its own name: the name serves as product id and also fills the pack
    // field, with no diamonds attached. That filled field is what sets it apart from a diamond
    // product.
    for (const auto& pack : rules.giftPacks) {
        rules.storeProducts.push_back({pack.name, 0, pack.name});
    }
    const auto placements = s.GetStringList("rules.store.placement_ids");
    const auto products = s.GetStringList("rules.store.placement_products");
    if (products.size() != placements.size()) {
        SettingCheck::Fail("rules.store.placement_products", "must name one product per placement");
    }
    for (size_t i = 0; i < placements.size(); ++i) {
        // Inserting into the map reports whether the key was new, so the same call stores the
        // placement and detects a repeated one.
        if (placements[i].empty() || !rules.placements.emplace(placements[i], products[i]).second) {
            SettingCheck::Fail("rules.store.placement_ids", "placements must be distinct and not empty");
        }
        // Only store products count here; the id of a coin product is rejected, as those are paid
        // for with diamonds.
        if (rules.FindStoreProduct(products[i]) == nullptr) {
            SettingCheck::Fail("rules.store.placement_products", "names a product that is not sold");
        }
    }
    rules.orderWindowSeconds = SettingCheck::Int(s, "rules.store.order_window_seconds", 1, 86400);
}

} // namespace

// Returns null for an unknown id, so callers must check. The pointer leads into the vector and
// stays valid only while the rule set lives and the list is not changed; the three lookups below
// share this rule.
const BenefitRule* GameRules::Benefit(int id) const {
    for (const auto& rule : benefits) {
        if (rule.id == id) {
            return &rule;
        }
    }
    return nullptr;
}

const GiftPackRule* GameRules::GiftPack(const std::string& name) const {
    for (const auto& pack : giftPacks) {
        if (pack.name == name) {
            return &pack;
        }
    }
    return nullptr;
}

const CoinProduct* GameRules::FindCoinProduct(const std::string& id) const {
    for (const auto& product : coinProducts) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

// Diamond products are listed before gift packs, and the first match wins if two share an id.
const StoreProduct* GameRules::FindStoreProduct(const std::string& id) const {
    for (const auto& product : storeProducts) {
        if (product.id == id) {
            return &product;
        }
    }
    return nullptr;
}

// Shifts the time into the server's day and divides rounding down. With an offset of 120 minutes,
// 23:00 UTC on day 0 already belongs to day 1. Plain integer division rounds toward zero, so
// negative times take the second form: -1 ms gives day -1, where simple division would give day 0
// and make that day twice as long.
int64_t GameRules::Day(int64_t nowMs) const {
    const int64_t shifted = nowMs + static_cast<int64_t>(dayOffsetMinutes) * 60000;
    return shifted >= 0 ? shifted / 86400000 : -((-shifted + 86399999) / 86400000);
}

// Sweeps beyond the end of the list keep costing the last price. With prices 10, 20 and 50, the
// first sweep costs 10 and the third and later ones 50.
int GameRules::SweepPrice(int used) const {
    const int index = std::clamp(used, 0, static_cast<int>(sweepPrices.size()) - 1);
    return sweepPrices[static_cast<size_t>(index)];
}

// A level below 1 gets the first row and one above the table gets the last, so callers receive a
// row for any number. This requires a table that is not empty, and the reference lasts only as
// long as the table is unchanged.
const BoxLevelRow& GameRules::BoxLevel(int level) const {
    const int index = std::clamp(level, 1, static_cast<int>(boxLevels.size())) - 1;
    return boxLevels[static_cast<size_t>(index)];
}

// The one place where a rule set is assembled from settings. Most reads are independent, but the
// gift packs have to come before the store.
GameRules GameRules::FromSettings(const Settings& s) {
    GameRules rules;
    rules.startLevel = Int(s, "rules.player.start_level", 1,
                           static_cast<int>(KestroCat::Define::GameDefine::LevelExpList.size()) + 1);
    rules.startCoin = Int(s, "rules.player.start_coin", 0, 1000000000);
    rules.startDiamond = Int(s, "rules.player.start_diamond", 0, 1000000000);
    rules.startBoxCount = Int(s, "rules.player.start_box_count", 0, 100000);
    rules.boxRegenSeconds = Int(s, "rules.box.regen_seconds", 1, 86400);
    rules.boxRegenCap = Int(s, "rules.box.regen_cap", 0, 100000);
    rules.boxLevels = BuildBoxLevels(s);

    rules.levelSpread = Int(s, "rules.equipment.level_spread", 0, 50);
    rules.baseStats = IntRow<4>(s, "rules.equipment.base_stats", 1, 1000000);
    rules.statGrowthPerLevel = SettingCheck::Number(s, "rules.equipment.stat_growth_per_level", 0, 10);
    rules.statGrowthPerRarity = SettingCheck::Number(s, "rules.equipment.stat_growth_per_rarity", 0, 10);
    // The upper limit of 4 also keeps the equipment generator within its list of 20 attribute ids.
    rules.combatAttrMax = IntRow<RarityCount>(s, "rules.equipment.combat_attributes_max", 0, 4);
    rules.combatValueMin = Int(s, "rules.equipment.combat_value_min", 1, 100000);
    rules.combatValuePerRarity = Int(s, "rules.equipment.combat_value_per_rarity", 0, 100000);

    rules.saleCoin = IntRow<RarityCount>(s, "rules.sale.coin", 0, 100000000);
    rules.saleCoinPerLevel = Int(s, "rules.sale.coin_per_level", 0, 1000000);
    rules.saleExp = IntRow<RarityCount>(s, "rules.sale.exp", 0, 100000000);
    rules.saleExpPerLevel = Int(s, "rules.sale.exp_per_level", 0, 1000000);

    rules.tasks = BuildTasks(s);
    rules.taskVersion = Int(s, "rules.task_version", 0, 1000000);
    rules.speedupDiamondPerTime = Int(s, "rules.box.speedup_diamond_per_time", 1, 100000);
    // The multiplication must be done in 64 bits: 100000 minutes are 6000000000 ms, more than a
    // 32-bit int holds.
    rules.speedupMsPerTime = 60000LL * Int(s, "rules.box.speedup_minutes_per_time", 1, 100000);

    // The ids 1 and 2 are fixed here and are what Benefit searches for. Intervals are set in
    // seconds but kept in milliseconds, and 0 means no wait between uses.
    rules.benefits = {BenefitRule{1, Int(s, "rules.benefits.daily_reward_per_day", 0, 1000),
                                  1000LL * Int(s, "rules.benefits.daily_reward_interval_seconds", 0, 86400)},
                      BenefitRule{2, Int(s, "rules.benefits.box_speedup_per_day", 0, 1000),
                                  1000LL * Int(s, "rules.benefits.box_speedup_interval_seconds", 0, 86400)}};
    rules.dailyRewardDiamond = Int(s, "rules.benefits.daily_reward_diamond", 0, 1000000);
    rules.dailyRewardMinLevel = Int(s, "rules.benefits.daily_reward_min_level", 1, 1000);
    rules.advertSpeedupMs = 60000LL * Int(s, "rules.benefits.box_speedup_minutes", 1, 100000);
    rules.advertSkipDiamond = Int(s, "rules.benefits.box_speedup_skip_diamond", 0, 1000000);
    // The limits are UTC-12 and UTC+14 in minutes, the range of time zone offsets in use.
    rules.dayOffsetMinutes = Int(s, "rules.benefits.day_offset_minutes", -720, 840);

    BuildAdventure(s, rules);
    rules.giftPacks = {BuildGiftPack(s, KestroCat::Model::GiftPackMsg::PlayerLevelPack, "diamond", 1000),
                       BuildGiftPack(s, KestroCat::Model::GiftPackMsg::BoxLevelPack, "box", 1000)};
    // Stays after the gift packs: run earlier, it would add no pack products, and a placement
    // naming a pack would be refused.
    BuildStore(s, rules);
    return rules;
}

} // namespace KestroCatServer
