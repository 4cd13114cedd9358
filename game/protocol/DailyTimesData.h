#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// A per-day benefit counter: id 1 the daily reward, id 2 the advert speed-up of the box upgrade.
struct DailyTimesData {
    int32_t id = 0;       // "id"
    int64_t lastTime = 0; // "lastTime"; milliseconds since the last use, as received
    int32_t dailyNum = 0; // "dailyNum"; uses allowed per day
    int32_t useNum = 0;   // "useNum"; uses made today

    static DailyTimesData FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const DailyTimesData&) const = default;
};

void from_json(const nlohmann::json& json, DailyTimesData& record);

} // namespace KestroCat::Model
