#pragma once

#include "game/protocol/BoxLevelData.h"
#include "game/protocol/DailyTimesData.h"
#include "game/protocol/MainlineTask.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The main page data.
struct AllData {
    std::string user_equip;                    // "user_equip"; not used by the client
    std::vector<BoxLevelData> blind_box;       // "blind_box"
    std::vector<MainlineTask> tasks_data;      // "tasks_data"
    int32_t task_version = 0;                  // "task_version"; not used by the client
    std::string hostInfo;                      // "hostInfo"; host of the game socket server
    std::vector<DailyTimesData> user_benefits; // "user_benefits"

    static AllData FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
    // Keeps the key order of the tasks' reward maps (the first reward is the one shown).
    static AllData FromOrderedJson(const nlohmann::ordered_json& json);

    bool operator==(const AllData&) const = default;
};

void from_json(const nlohmann::json& json, AllData& record);

} // namespace KestroCat::Model
