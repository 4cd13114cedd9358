#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// One reward of a store product.
struct ShopRewardEntry {
    std::string RewardId; // "rewardId"
    int32_t Count = 0;    // "count"

    static ShopRewardEntry FromJson(const nlohmann::json& json);

    bool operator==(const ShopRewardEntry&) const = default;
};

void from_json(const nlohmann::json& json, ShopRewardEntry& record);

} // namespace KestroCat::Model
