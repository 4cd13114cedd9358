#include "server/rules/GameRules.h"

#include "framework/util/Settings.h"
#include "server/SettingCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KestroCatServer {

using KorvFramework::Utility::Settings;

namespace {

std::array<double, RarityCount> Odds(const Settings& s, const std::string& key) {
    auto values = s.GetDoubleList(key);
    if (values.size() != RarityCount) {
        SettingCheck::Fail(key, "must list 9 rarity weights (Normal..Origin)");
    }
    std::array<double, RarityCount> odds{};
    double sum = 0;
    for (int i = 0; i < RarityCount; ++i) {
        if (!(values[i] >= 0)) {
            SettingCheck::Fail(key, "weights must not be negative");
        }
        odds[i] = values[i];
        sum += values[i];
    }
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

int Int(const Settings& s, const std::string& key, int64_t min, int64_t max) {
    return static_cast<int>(SettingCheck::Int(s, key, min, max));
}

// Rows between the first and last level: prices and countdowns grow geometrically, odds
// blend linearly from the first row's to the last row's.
std::vector<BoxLevelRow> BuildBoxLevels(const Settings& s) {
    const int levels = Int(s, "rules.box.levels", 1, 100);
    const int stepFirst = Int(s, "rules.box.step_first", 1, 5);
    const int stepLast = Int(s, "rules.box.step_last", 1, 5);
    const int coinFirst = Int(s, "rules.box.coin_first", 1, 100000000);
    const int coinLast = Int(s, "rules.box.coin_last", coinFirst, 1000000000);
    const int64_t periodFirst =
        SettingCheck::Int(s, "rules.box.upgrade_ms_first", 1000, 365LL * 24 * 3600 * 1000);
    const int64_t periodLast =
        SettingCheck::Int(s, "rules.box.upgrade_ms_last", periodFirst, 365LL * 24 * 3600 * 1000);
    const auto oddsFirst = Odds(s, "rules.box.odds_first");
    const auto oddsLast = Odds(s, "rules.box.odds_last");

    std::vector<BoxLevelRow> rows;
    for (int level = 1; level <= levels; ++level) {
        const double t = levels == 1 ? 0.0 : static_cast<double>(level - 1) / (levels - 1);
        BoxLevelRow row;
        row.level = level;
        row.step = static_cast<int>(std::lround(stepFirst + (stepLast - stepFirst) * t));
        row.coin =
            static_cast<int>(std::lround(coinFirst * std::pow(static_cast<double>(coinLast) / coinFirst, t)));
        row.upgradePeriods = static_cast<int64_t>(std::llround(
            static_cast<double>(periodFirst) * std::pow(static_cast<double>(periodLast) / periodFirst, t)));
        double sum = 0;
        for (int r = 0; r < RarityCount; ++r) {
            row.levelRarityList[r] = oddsFirst[r] + (oddsLast[r] - oddsFirst[r]) * t;
            sum += row.levelRarityList[r];
        }
        for (auto& p : row.levelRarityList) {
            p /= sum;
        }
        // Keep prices strictly rising even where rounding would flatten them.
        if (!rows.empty()) {
            row.coin = std::max(row.coin, rows.back().coin + 1);
            row.upgradePeriods = std::max(row.upgradePeriods, rows.back().upgradePeriods + 1000);
        }
        rows.push_back(row);
    }
    return rows;
}

// Task rows are read by indexed paths ("rules.tasks[2].desc"), so an error names the row.
std::vector<MainlineTaskRow> BuildTasks(const Settings& s) {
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
            task.rewardMapCount[std::to_string(task.rewardType[i])] = static_cast<int>(counts[i]);
        }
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

} // namespace

const BoxLevelRow& GameRules::BoxLevel(int level) const {
    const int index = std::clamp(level, 1, static_cast<int>(boxLevels.size())) - 1;
    return boxLevels[static_cast<size_t>(index)];
}

GameRules GameRules::FromSettings(const Settings& s) {
    GameRules rules;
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
    rules.combatAttrMax = IntRow<RarityCount>(s, "rules.equipment.combat_attributes_max", 0, 4);
    rules.combatValueMin = Int(s, "rules.equipment.combat_value_min", 1, 100000);
    rules.combatValuePerRarity = Int(s, "rules.equipment.combat_value_per_rarity", 0, 100000);

    rules.saleCoin = IntRow<RarityCount>(s, "rules.sale.coin", 0, 100000000);
    rules.saleCoinPerLevel = Int(s, "rules.sale.coin_per_level", 0, 1000000);
    rules.saleExp = IntRow<RarityCount>(s, "rules.sale.exp", 0, 100000000);
    rules.saleExpPerLevel = Int(s, "rules.sale.exp_per_level", 0, 1000000);

    rules.tasks = BuildTasks(s);
    rules.taskVersion = Int(s, "rules.task_version", 0, 1000000);
    rules.benefits = {BenefitRule{1, Int(s, "rules.benefits.daily_reward_per_day", 0, 1000)},
                      BenefitRule{2, Int(s, "rules.benefits.box_speedup_per_day", 0, 1000)}};
    return rules;
}

} // namespace KestroCatServer
