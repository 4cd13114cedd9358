#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One row of the box level table: row n-1 describes level n.
struct BoxLevelData {
    int64_t upgradePeriods = 0; // "upgradePeriods"; upgrade countdown, milliseconds
    int32_t coin = 0;           // "coin"; gold price of one progress step
    int32_t step = 0;           // "step"; progress steps before the upgrade can start
    int32_t level = 0;          // "level"
    // "levelRarityList"; odds per rarity from Normal on; may be shorter than 9. Kept at the
    // precision of the wire, so the server's odds come back as they were sent.
    std::vector<double> levelRarityList;

    static BoxLevelData FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const BoxLevelData&) const = default;
};

void from_json(const nlohmann::json& json, BoxLevelData& record);

} // namespace KestroCat::Model
