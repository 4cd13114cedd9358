/*
 * Builds a chapter record from JSON, checking for an object before reading its fields. The same
 * parser serves direct calls and nlohmann conversions.
 */
#include "game/core/rest/ChapterData.h"

#include "game/model/GameDefine.h"
#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

ChapterData ChapterData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ChapterData");
    ChapterData record;
    RestFields::Read(json, "userReward", record.UserReward);
    RestFields::Read(json, "chapter", record.Chapter);
    RestFields::Read(json, "childrenPassLevel", record.ChildrenList);
    RestFields::Read(json, "rewardConfigList", record.RewardList);
    RestFields::Read(json, "diamond", record.Diamond);
    RestFields::Read(json, "boxCount", record.BoxCount);
    return record;
}

std::vector<RewardInfo> ChapterData::RewardListResult() const {
    return Define::GameDefine::FilterRewards(RewardList);
}

// Found by nlohmann through the record's namespace, so json.get and containers of ChapterData
// work. The whole record is replaced, and no earlier field value survives.
void from_json(const nlohmann::json& json, ChapterData& record) {
    record = ChapterData::FromJson(json);
}

} // namespace KestroCat::Model
