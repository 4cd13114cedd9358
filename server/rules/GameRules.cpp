#include "server/rules/GameRules.h"

#include "server/SettingsError.h"
#include "server/SettingsTable.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace KestroCatServer {

namespace {

std::array<double, RarityCount> Odds(const SettingsTable& s, const std::string& key) {
    auto values = s.Numbers(key);
    if (values.size() != RarityCount) {
        throw SettingsError(key, "must list 9 rarity weights (Normal..Origin)");
    }
    std::array<double, RarityCount> odds{};
    double sum = 0;
    for (int i = 0; i < RarityCount; ++i) {
        if (!(values[i] >= 0)) {
            throw SettingsError(key, "weights must not be negative");
        }
        odds[i] = values[i];
        sum += values[i];
    }
    if (sum <= 0) {
        throw SettingsError(key, "weights must not all be 0");
    }
    for (auto& o : odds) {
        o /= sum;
    }
    return odds;
}

template <size_t N>
std::array<int, N> IntRow(const SettingsTable& s, const std::string& key, int64_t min, int64_t max) {
    auto values = s.Integers(key);
    if (values.size() != N) {
        throw SettingsError(key, "must list " + std::to_string(N) + " whole numbers");
    }
    std::array<int, N> row{};
    for (size_t i = 0; i < N; ++i) {
        if (values[i] < min || values[i] > max) {
            throw SettingsError(key, "values must be between " + std::to_string(min) + " and " +
                                         std::to_string(max));
        }
        row[i] = static_cast<int>(values[i]);
    }
    return row;
}

int Int(const SettingsTable& s, const std::string& key, int64_t min, int64_t max) {
    return static_cast<int>(s.Integer(key, min, max));
}

// Rows between the first and last level: prices and countdowns grow geometrically, odds
// blend linearly from the first row's to the last row's.
std::vector<BoxLevelRow> BuildBoxLevels(const SettingsTable& s) {
    const int levels = Int(s, "rules.box.levels", 1, 100);
    const int stepFirst = Int(s, "rules.box.step_first", 1, 5);
    const int stepLast = Int(s, "rules.box.step_last", 1, 5);
    const int coinFirst = Int(s, "rules.box.coin_first", 1, 100000000);
    const int coinLast = Int(s, "rules.box.coin_last", coinFirst, 1000000000);
    const int64_t periodFirst = s.Integer("rules.box.upgrade_ms_first", 1000, 365LL * 24 * 3600 * 1000);
    const int64_t periodLast = s.Integer("rules.box.upgrade_ms_last", periodFirst, 365LL * 24 * 3600 * 1000);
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

std::vector<MainlineTaskRow> BuildTasks(const SettingsTable& s) {
    const auto* array = s.Array("rules.tasks");
    std::vector<MainlineTaskRow> tasks;
    int index = 0;
    for (const auto& node : *array) {
        const std::string prefix = "rules.tasks[" + std::to_string(index++) + "]";
        const auto* table = node.as_table();
        if (!table) {
            throw SettingsError(prefix, "must be a table");
        }
        SettingsTable row{*table};
        auto key = [&](const char* name) { return std::string(name); };
        auto wrap = [&](auto&& fn) {
            try {
                return fn();
            } catch (const SettingsError& e) {
                throw SettingsError(prefix + "." + e.Key(), e.Problem());
            }
        };
        MainlineTaskRow task;
        task.taskId = wrap([&] { return Int(row, key("task_id"), 1, 1000000); });
        task.desc = wrap([&] { return row.String(key("desc")); });
        task.conditionType = wrap([&] { return Int(row, key("condition_type"), 1, 29); });
        task.conditionValue = wrap([&] { return Int(row, key("condition_value"), 1, 1000000000); });
        for (auto type : wrap([&] { return row.Integers(key("reward_type")); })) {
            task.rewardType.push_back(static_cast<int>(type));
        }
        auto counts = wrap([&] { return row.Integers(key("reward_count")); });
        if (counts.size() != task.rewardType.size()) {
            throw SettingsError(prefix + ".reward_count", "must have one count per reward_type");
        }
        for (size_t i = 0; i < counts.size(); ++i) {
            task.rewardMapCount[std::to_string(task.rewardType[i])] = static_cast<int>(counts[i]);
        }
        if (!tasks.empty() && task.taskId <= tasks.back().taskId) {
            throw SettingsError(prefix + ".task_id", "task ids must rise");
        }
        tasks.push_back(std::move(task));
    }
    if (tasks.empty()) {
        throw SettingsError("rules.tasks", "needs at least one task");
    }
    return tasks;
}

} // namespace

const BoxLevelRow& GameRules::BoxLevel(int level) const {
    const int index = std::clamp(level, 1, static_cast<int>(boxLevels.size())) - 1;
    return boxLevels[static_cast<size_t>(index)];
}

GameRules GameRules::FromSettings(const SettingsTable& s) {
    GameRules rules;
    rules.startCoin = Int(s, "rules.player.start_coin", 0, 1000000000);
    rules.startDiamond = Int(s, "rules.player.start_diamond", 0, 1000000000);
    rules.startBoxCount = Int(s, "rules.player.start_box_count", 0, 100000);
    rules.boxRegenSeconds = Int(s, "rules.box.regen_seconds", 1, 86400);
    rules.boxRegenCap = Int(s, "rules.box.regen_cap", 0, 100000);
    rules.boxLevels = BuildBoxLevels(s);

    rules.levelSpread = Int(s, "rules.equipment.level_spread", 0, 50);
    rules.baseStats = IntRow<4>(s, "rules.equipment.base_stats", 1, 1000000);
    rules.statGrowthPerLevel = s.Number("rules.equipment.stat_growth_per_level", 0, 10);
    rules.statGrowthPerRarity = s.Number("rules.equipment.stat_growth_per_rarity", 0, 10);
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
