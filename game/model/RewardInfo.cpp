/*
 * Converts a reward entry to and from JSON and derives its icon path from the id. The JSON keys
 * differ from the field names, so both directions must use the same key for a field or a round
 * trip loses it.
 */
#include "game/model/RewardInfo.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

std::string RewardInfo::IconPath() const {
    return "Common/RewardIcon" + std::to_string(Id);
}

RewardInfo RewardInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "RewardInfo");
    RewardInfo reward;
    JsonFields::ReadInt(json, "rewardId", reward.Id);
    JsonFields::ReadString(json, "rewardName", reward.Name);
    JsonFields::ReadString(json, "description", reward.Desc);
    JsonFields::ReadInt(json, "rewardAmount", reward.Amount);
    return reward;
}

nlohmann::json RewardInfo::ToJson() const {
    return {{"rewardId", Id}, {"rewardName", Name}, {"description", Desc}, {"rewardAmount", Amount}};
}

} // namespace KestroCat::Model
