#pragma once

#include "game/model/RewardInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One adventure level with its rewards.
struct AdventureInfo {
    int32_t Chapter = 0;                // "chapter"
    int32_t Level = 0;                  // "level"
    std::vector<RewardInfo> RewardList; // "rewardConfigList"

    // The rewards the client shows: boxes and diamonds only.
    std::vector<RewardInfo> RewardListResult() const;

    static AdventureInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AdventureInfo&) const = default;
};

void from_json(const nlohmann::json& json, AdventureInfo& record);

} // namespace KestroCat::Model
