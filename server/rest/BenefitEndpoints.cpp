#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"
#include "server/storage/BenefitTable.h"

#include <algorithm>

namespace KestroCatServer {

// Counts one use of a benefit while today's allowance lasts.
nlohmann::json BenefitsUpdateEndpoint(RestContext& context) {
    const int benefitId = BodyInt(context.body, "bId");
    BodyInt(context.body, "videoType");
    const auto& rules = context.settings.rules.benefits;
    const auto rule =
        std::find_if(rules.begin(), rules.end(), [&](const BenefitRule& r) { return r.id == benefitId; });
    if (rule == rules.end()) {
        throw ApiError(ApiCode::MalformedBody, "\"bId\" names no benefit");
    }
    const PlayerRecord player = context.game.Player(context.unionId);
    const int64_t now = context.game.Now();
    const bool granted = context.database.Transaction([&](SQLite::Database& db) {
        auto counter = BenefitTable::Load(db, context.unionId, benefitId, now);
        if (counter.useNum >= rule->dailyNum) {
            return false;
        }
        counter.useNum += 1;
        counter.lastUseMs = now;
        BenefitTable::Save(db, context.unionId, benefitId, counter, now);
        return true;
    });
    return {{"userDiamond", player.diamond}, {"benefitsResult", granted}};
}

// Growth packs without milestones yet: both packs unbought and empty.
nlohmann::json BenefitListEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    const nlohmann::json pack = {{"vip", false}, {"progressList", nlohmann::json::array()}};
    return {{"player_lv_grow", pack}, {"box_lv_grow", pack}};
}

nlohmann::json ReceiveGrowRewardEndpoint(RestContext& context) {
    const std::string pack = BodyString(context.body, "benefitId");
    BodyInt(context.body, "progress");
    BodyInt(context.body, "rcvType");
    if (pack != "player_lv_grow" && pack != "box_lv_grow") {
        throw ApiError(ApiCode::MalformedBody, "\"benefitId\" names no gift pack");
    }
    const PlayerRecord player = context.game.Player(context.unionId);
    // No milestone is defined, so nothing is paid out.
    return {{"boxCount", -1},   {"coin", player.coin}, {"diamond", -1},
            {"addBoxCount", 0}, {"addCoin", 0},        {"addDiamond", 0}};
}

} // namespace KestroCatServer
