#include "game/model/BoxInfo.h"
#include "game/protocol/GiftPackMsg.h"
#include "game/protocol/GiftPackRewards.h"
#include "game/protocol/RestRequests.h"
#include "game/protocol/UpdateDailyTimes.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"
#include "server/storage/Storage.h"

#include <stdexcept>

namespace KestroCatServer {

using KestroCat::Protocol::ReceiveGiftRequest;
using KestroCat::Protocol::UpdateDailyTimesRequest;

namespace {

constexpr int DailyReward = 1;
constexpr int BoxSpeedup = 2;
constexpr int VideoWatched = 2;
constexpr int VideoSkipped = 3;
constexpr int ReceiveNormal = 1;
constexpr int ReceiveAdvanced = 2;

// Whether the benefit may be used now; takes its price and grants it when so.
bool UseBenefit(const GameRules& rules, const CoreLoop& loop, int benefitId, int videoType,
                GameService::PlayerWork& work) {
    PlayerRecord& r = work.record;
    if (benefitId == DailyReward) {
        if (r.level < rules.dailyRewardMinLevel) {
            return false;
        }
        r.diamond = std::min<int64_t>(static_cast<int64_t>(r.diamond) + rules.dailyRewardDiamond, INT32_MAX);
        return true;
    }
    if (r.boxStatus != KestroCat::Model::BoxInfo::StatusUpgrading ||
        (videoType != VideoWatched && videoType != VideoSkipped)) {
        return false;
    }
    if (videoType == VideoSkipped) {
        if (r.diamond < rules.advertSkipDiamond) {
            return false;
        }
        r.diamond -= rules.advertSkipDiamond;
    }
    work.pushes.push_back(loop.SpeedUp(r, work.now, rules.advertSpeedupMs, videoType));
    return true;
}

} // namespace

// One use of a benefit while today's allowance lasts and the pause since the last use is
// over; a refused use changes nothing.
nlohmann::json BenefitsUpdateEndpoint(RestContext& context) {
    const int benefitId = BodyInt(context.body, UpdateDailyTimesRequest::BenefitIdKey);
    const int videoType = BodyInt(context.body, UpdateDailyTimesRequest::VideoTypeKey);
    const GameRules& rules = context.settings.rules;
    const BenefitRule* rule = rules.Benefit(benefitId);
    if (rule == nullptr) {
        throw ApiError(ApiCode::MalformedBody, "\"bId\" names no benefit");
    }
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        const int64_t day = rules.Day(work.now);
        auto counter = work.tables.LoadBenefit(context.unionId, benefitId, day);
        const bool allowed = counter.useNum < rule->dailyNum &&
                             (counter.lastUseMs == 0 || work.now - counter.lastUseMs >= rule->minIntervalMs);
        const bool granted = allowed && UseBenefit(rules, context.game.Loop(), benefitId, videoType, work);
        if (granted) {
            counter.useNum += 1;
            counter.lastUseMs = work.now;
            work.tables.SaveBenefit(context.unionId, benefitId, counter, day);
            work.changed = true;
        }
        return KestroCat::Model::UpdateDailyTimes{.userDiamond = work.record.diamond,
                                                  .benefitsResult = granted}
            .ToJson();
    });
}

nlohmann::json BenefitListEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        KestroCat::Model::GiftPackMsg packs;
        for (const auto& pack : rules.giftPacks) {
            const auto state = work.tables.LoadGiftPack(context.unionId, pack.name, pack.rows.size());
            KestroCat::Model::GiftPack answer{.vip = state.vip};
            for (size_t i = 0; i < pack.rows.size(); ++i) {
                const auto& row = pack.rows[i];
                answer.progressList.push_back(
                    {.req = "lv_" + std::to_string(row.milestone),
                     .rew = pack.rewardKind + "_" + std::to_string(row.reward),
                     .vipRew = pack.rewardKind + "_" + std::to_string(row.vipReward),
                     .rec = static_cast<bool>(state.rec[i]),
                     .vipRec = static_cast<bool>(state.vipRec[i])});
            }
            auto* slot = packs.Pack(pack.name);
            if (slot == nullptr) {
                throw std::logic_error("gift pack \"" + pack.name + "\" has no place in the answer");
            }
            *slot = std::move(answer);
        }
        return packs.ToJson();
    });
}

// Pays out one row of a growth pack: the normal reward once the milestone is reached, the
// advanced one (with the normal one when still open) once the pack was bought.
nlohmann::json ReceiveGrowRewardEndpoint(RestContext& context) {
    const std::string name = BodyString(context.body, ReceiveGiftRequest::BenefitIdKey);
    const int index = BodyInt(context.body, ReceiveGiftRequest::ProgressKey);
    const int rcvType = BodyInt(context.body, ReceiveGiftRequest::ReceiveTypeKey);
    const GiftPackRule* pack = context.settings.rules.GiftPack(name);
    if (pack == nullptr) {
        throw ApiError(ApiCode::MalformedBody, "\"benefitId\" names no gift pack");
    }
    if (index < 0 || static_cast<size_t>(index) >= pack->rows.size()) {
        throw ApiError(ApiCode::MalformedBody, "\"progress\" names no row of the pack");
    }
    if (rcvType != ReceiveNormal && rcvType != ReceiveAdvanced) {
        throw ApiError(ApiCode::MalformedBody, "\"rcvType\" must be 1 or 2");
    }
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        PlayerRecord& r = work.record;
        const auto& row = pack->rows[static_cast<size_t>(index)];
        auto state = work.tables.LoadGiftPack(context.unionId, name, pack->rows.size());
        const int level = pack->rewardKind == "box" ? r.boxLevel : r.level;
        if (level < row.milestone) {
            throw ApiError(ApiCode::Refused, "the milestone is not reached");
        }
        int amount = 0;
        if (rcvType == ReceiveNormal) {
            if (state.rec[static_cast<size_t>(index)]) {
                throw ApiError(ApiCode::Refused, "the reward was collected");
            }
            amount = row.reward;
        } else {
            if (!state.vip) {
                throw ApiError(ApiCode::Refused, "the pack was not bought");
            }
            if (state.vipRec[static_cast<size_t>(index)]) {
                throw ApiError(ApiCode::Refused, "the advanced reward was collected");
            }
            amount = row.vipReward + (state.rec[static_cast<size_t>(index)] ? 0 : row.reward);
            state.vipRec[static_cast<size_t>(index)] = true;
        }
        state.rec[static_cast<size_t>(index)] = true;
        work.tables.SaveGiftPack(context.unionId, name, state);
        work.changed = true;
        const bool boxes = pack->rewardKind == "box";
        int& balance = boxes ? r.boxCount : r.diamond;
        balance = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(balance) + amount, INT32_MAX));
        return KestroCat::Model::GiftPackRewards{.boxCount = boxes ? r.boxCount : -1,
                                                 .coin = -1,
                                                 .diamond = boxes ? -1 : r.diamond,
                                                 .addBoxCount = boxes ? amount : 0,
                                                 .addCoin = 0,
                                                 .addDiamond = boxes ? 0 : amount}
            .ToJson();
    });
}

} // namespace KestroCatServer
