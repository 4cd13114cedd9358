#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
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
    std::map<std::string, int32_t> rewardMapCount; // reward type number in decimal -> amount

    static MainlineTask FromJson(const nlohmann::json& json);

    bool operator==(const MainlineTask&) const = default;
};

void from_json(const nlohmann::json& json, MainlineTask& task);

} // namespace KestroCat::Model
