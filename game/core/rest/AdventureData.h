#pragma once

#include "game/core/rest/AdventureInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The adventure state: sweeps left, the level to attack and the last level passed.
struct AdventureData {
    int32_t AccCount = 0;                       // "accCount"; sweeps left today
    std::optional<AdventureInfo> Current;       // "current"
    std::optional<AdventureInfo> LastPassLevel; // "lastPassLevel"

    static AdventureData FromJson(const nlohmann::json& json);

    bool operator==(const AdventureData&) const = default;
};

void from_json(const nlohmann::json& json, AdventureData& record);

} // namespace KestroCat::Model
