/*
 * Declares the record of a diamond count and a result flag with its JSON conversions, including
 * the free function that the JSON library finds by argument type.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The answer to a used benefit.
struct UpdateDailyTimes {
    int32_t userDiamond = 0;     // "userDiamond"
    bool benefitsResult = false; // "benefitsResult"

    static UpdateDailyTimes FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const UpdateDailyTimes&) const = default;
};

void from_json(const nlohmann::json& json, UpdateDailyTimes& record);

} // namespace KestroCat::Model
