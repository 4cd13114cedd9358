/*
 * Declares a chapter's record, with its number, level and reward lists and optional amounts, and
 * its conversion from JSON.
 */
#pragma once

#include "game/core/rest/AdventureInfo.h"
#include "game/model/RewardInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One adventure chapter.
struct ChapterData {
    // Optional, so an absent value stays distinct from 0; Diamond and BoxCount work the same way.
    std::optional<int32_t> UserReward;            // "userReward"
    int32_t Chapter = 0;                          // "chapter"
    std::vector<AdventureInfo> ChildrenPassLevel; // "childrenPassLevel"
    std::vector<RewardInfo> RewardConfigList;     // "rewardConfigList"
    std::optional<int32_t> Diamond;               // "diamond"
    std::optional<int32_t> BoxCount;              // "boxCount"

    static ChapterData FromJson(const nlohmann::json& json);

    // Compares member by member; an empty optional equals another empty one but not one holding 0.
    bool operator==(const ChapterData&) const = default;
};

void from_json(const nlohmann::json& json, ChapterData& record);

} // namespace KestroCat::Model
