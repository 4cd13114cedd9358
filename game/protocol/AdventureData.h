#pragma once

#include "game/protocol/AdventureInfo.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The adventure state: sweeps left, the level to attack and the last level passed.
struct AdventureData {
    int32_t AccCount = 0;                     // "accCount"; sweeps left today
    std::optional<AdventureInfo> CurrentInfo; // "current"; the level to attack, absent when none
    std::optional<AdventureInfo> LastInfo;    // "lastPassLevel"; absent before the first pass

    bool HaveLastPassLevel() const { return LastInfo.has_value(); }
    bool NoData() const { return !CurrentInfo.has_value(); }

    static AdventureData FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AdventureData&) const = default;
};

void from_json(const nlohmann::json& json, AdventureData& record);

} // namespace KestroCat::Model
