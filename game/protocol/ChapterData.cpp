/*
 * Converts a chapter, its levels and its rewards between JSON and the record. The entries of
 * ChildrenList are full AdventureInfo records, so each carries a reward list of its own beside the
 * chapter's.
 */
#include "game/protocol/ChapterData.h"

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

// Uses the same GameDefine filter as AdventureInfo, so chapter and level rewards follow one
// display rule.
std::vector<RewardInfo> ChapterData::RewardListResult() const {
    return Define::GameDefine::FilterRewards(RewardList);
}

nlohmann::json ChapterData::ToJson() const {
    nlohmann::json json = {{"chapter", Chapter},
                           {"childrenPassLevel", RestFields::Value(ChildrenList)},
                           {"rewardConfigList", RestFields::Value(RewardList)}};
    // An absent userReward is a state of its own, so it is kept out of the initializer list above,
    // which would have to give it a value.
    RestFields::WriteIfSet(json, "userReward", UserReward);
    RestFields::WriteIfSet(json, "diamond", Diamond);
    RestFields::WriteIfSet(json, "boxCount", BoxCount);
    return json;
}

void from_json(const nlohmann::json& json, ChapterData& record) {
    record = ChapterData::FromJson(json);
}

} // namespace KestroCat::Model
