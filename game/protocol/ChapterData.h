/*
 * Holds a chapter as plain values, with small queries on claim state, level count and rewards
 * beside the JSON conversions.
 */
#pragma once

#include "game/model/RewardInfo.h"
#include "game/protocol/AdventureInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One adventure chapter.
struct ChapterData {
    // A value other than 0 makes CanGetReward false: with 1 the reward is not claimable, with 0 or
    // no value it is.
    std::optional<int32_t> UserReward;       // "userReward"
    int32_t Chapter = 0;                     // "chapter"
    std::vector<AdventureInfo> ChildrenList; // "childrenPassLevel"
    std::vector<RewardInfo> RewardList;      // "rewardConfigList"
    std::optional<int32_t> Diamond;          // "diamond"
    std::optional<int32_t> BoxCount;         // "boxCount"

    // Absent or 0: the chapter reward waits to be claimed.
    bool CanGetReward() const { return !UserReward.has_value() || *UserReward == 0; }
    int32_t ChildrenCount() const { return static_cast<int32_t>(ChildrenList.size()); }
    std::vector<RewardInfo> RewardListResult() const;

    static ChapterData FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    // Compares member by member, so an absent UserReward differs from 0 even though CanGetReward
    // gives true for both.
    bool operator==(const ChapterData&) const = default;
};

void from_json(const nlohmann::json& json, ChapterData& record);

} // namespace KestroCat::Model
