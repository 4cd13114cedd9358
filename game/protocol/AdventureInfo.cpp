/*
 * Converts one level and its rewards between JSON and the record, and derives the filtered reward
 * list on request.
 */
#include "game/protocol/AdventureInfo.h"

#include "game/model/GameDefine.h"
#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

AdventureInfo AdventureInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "AdventureInfo");
    AdventureInfo record;
    RestFields::Read(json, "chapter", record.Chapter);
    RestFields::Read(json, "level", record.Level);
    RestFields::Read(json, "rewardConfigList", record.RewardList);
    return record;
}

// Returns a new vector on each call and leaves RewardList whole, which is why ToJson still writes
// the full set of rewards.
std::vector<RewardInfo> AdventureInfo::RewardListResult() const {
    return Define::GameDefine::FilterRewards(RewardList);
}

nlohmann::json AdventureInfo::ToJson() const {
    return {{"chapter", Chapter}, {"level", Level}, {"rewardConfigList", RestFields::Value(RewardList)}};
}

void from_json(const nlohmann::json& json, AdventureInfo& record) {
    record = AdventureInfo::FromJson(json);
}

} // namespace KestroCat::Model
