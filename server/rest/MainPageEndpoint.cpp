/*
 * Answers the main page request with what one player sees there: the worn equipment, the box level
 * and task tables, and the use counters of the benefits. The player is read first, the tables are
 * copied from the rules, and the counters are loaded last in one storage transaction. A single
 * `now` serves every counter, so all of them refer to the same moment and day.
 */
#include "game/protocol/AllData.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/rest/Endpoints.h"
#include "server/storage/Storage.h"

#include <nlohmann/json.hpp>

namespace KestroCatServer {

nlohmann::json MainPageEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    const PlayerRecord player = context.game.Player(context.unionId);
    const int64_t now = context.game.Now();

    KestroCat::Model::AllData data;
    // dump() turns the list into text, so `user_equip` carries JSON inside a string, not a nested
    // array.
    data.user_equip = nlohmann::json(context.game.Loop().Equip(player)).dump();
    for (const auto& row : rules.boxLevels) {
        data.blind_box.push_back(
            {.upgradePeriods = row.upgradePeriods,
             .coin = row.coin,
             .step = row.step,
             .level = row.level,
             .levelRarityList = {row.levelRarityList.begin(), row.levelRarityList.end()}});
    }
    for (const auto& task : rules.tasks) {
        KestroCat::Model::RewardCountMap counts;
        for (const auto& [type, count] : task.rewardMapCount) {
            counts[type] = count;
        }
        // The condition value goes out as text, 5 as "5", while the reward counts stay numbers.
        data.tasks_data.push_back({.taskId = task.taskId,
                                   .desc = task.desc,
                                   .conditionType = task.conditionType,
                                   .conditionValue = std::to_string(task.conditionValue),
                                   .rewardType = task.rewardType,
                                   .rewardMapCount = std::move(counts)});
    }
    data.task_version = rules.taskVersion;
    data.hostInfo = context.settings.hostInfo;
    context.storage.Transaction([&](Tables& tables) {
        data.user_benefits.clear(); // set afresh when the work runs again
        // Each rule gives one entry in rule order, and the counter is looked up for the current
        // day. With now = 1,000,000 and a last use at 940,000, `lastTime` is 60,000.
        for (const auto& rule : rules.benefits) {
            const auto counter = tables.LoadBenefit(context.unionId, rule.id, rules.Day(now));
            // Elapsed time since the last use; "never" reads as a use at the epoch.
            data.user_benefits.push_back({.id = rule.id,
                                          .lastTime = now - counter.lastUseMs,
                                          .dailyNum = rule.dailyNum,
                                          .useNum = counter.useNum});
        }
    });
    return data.ToJson();
}

} // namespace KestroCatServer
