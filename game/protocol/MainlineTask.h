#pragma once

#include "game/model/RewardCountMap.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One row of the mainline task table of the main page data.
struct MainlineTask {
    int32_t taskId = 0;
    std::string desc;           // localization term; {0} receives conditionValue
    int32_t conditionType = 0;  // a MainlineTaskConditionsType value
    std::string conditionValue; // the target as text
    std::vector<int32_t> rewardType;
    // Reward type number in decimal -> amount, in the order of the JSON object; absent when
    // the row has no "rewardMapCount".
    std::optional<RewardCountMap> rewardMapCount;

    // nlohmann::json keeps object keys sorted, so this reads "rewardMapCount" in key order;
    // FromOrderedJson keeps the order of the text. Both throw ModelDecodeError.
    static MainlineTask FromJson(const nlohmann::json& json);
    static MainlineTask FromOrderedJson(const nlohmann::ordered_json& json);
    // The row as the server writes it: keys sorted, "rewardMapCount" left out when absent.
    nlohmann::json ToJson() const;

    bool operator==(const MainlineTask&) const = default;
};

void from_json(const nlohmann::json& json, MainlineTask& task);

} // namespace KestroCat::Model
