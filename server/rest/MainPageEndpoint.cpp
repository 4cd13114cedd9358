#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/rest/Endpoints.h"
#include "server/storage/BenefitTable.h"

#include <nlohmann/json.hpp>

namespace KestroCatServer {

nlohmann::json MainPageEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    const PlayerRecord player = context.game.Player(context.unionId);
    const int64_t now = context.game.Now();

    nlohmann::json blindBox = nlohmann::json::array();
    for (const auto& row : rules.boxLevels) {
        blindBox.push_back({{"level", row.level},
                            {"step", row.step},
                            {"coin", row.coin},
                            {"upgradePeriods", row.upgradePeriods},
                            {"levelRarityList", row.levelRarityList}});
    }

    nlohmann::json tasks = nlohmann::json::array();
    for (const auto& task : rules.tasks) {
        tasks.push_back({{"taskId", task.taskId},
                         {"desc", task.desc},
                         {"conditionType", task.conditionType},
                         {"conditionValue", std::to_string(task.conditionValue)},
                         {"rewardType", task.rewardType},
                         {"rewardMapCount", task.rewardMapCount}});
    }

    nlohmann::json benefits = nlohmann::json::array();
    context.database.Transaction([&](SQLite::Database& db) {
        for (const auto& rule : rules.benefits) {
            const auto counter = BenefitTable::Load(db, context.unionId, rule.id, rules.Day(now));
            // Elapsed time since the last use; "never" reads as a use at the epoch.
            benefits.push_back({{"id", rule.id},
                                {"dailyNum", rule.dailyNum},
                                {"useNum", counter.useNum},
                                {"lastTime", now - counter.lastUseMs}});
        }
    });

    nlohmann::json data;
    data["user_equip"] = nlohmann::json(context.game.Loop().Equip(player)).dump();
    data["blind_box"] = std::move(blindBox);
    data["tasks_data"] = std::move(tasks);
    data["task_version"] = rules.taskVersion;
    data["hostInfo"] = context.settings.hostInfo;
    data["user_benefits"] = std::move(benefits);
    return data;
}

} // namespace KestroCatServer
