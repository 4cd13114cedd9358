#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The price of a store product.
struct CurrencyMapInfo {
    int32_t Diamond = 0; // "diamond"; diamond price

    static CurrencyMapInfo FromJson(const nlohmann::json& json);

    bool operator==(const CurrencyMapInfo&) const = default;
};

void from_json(const nlohmann::json& json, CurrencyMapInfo& record);

} // namespace KestroCat::Model
