#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Model {

// One reward entry of an adventure level or chapter, as the server sends it.
struct RewardInfo {
    int32_t Id = 0;     // "rewardId": 1 boxes, 3 diamonds (RewardType numbers)
    std::string Name;   // "rewardName"
    std::string Desc;   // "description"
    int32_t Amount = 0; // "rewardAmount"

    // Sprite path of the icon, "Common/RewardIcon<Id>".
    std::string IconPath() const;

    static RewardInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const RewardInfo&) const = default;
};

} // namespace KestroCat::Model
