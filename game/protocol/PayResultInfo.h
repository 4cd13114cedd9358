#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// Credited totals of a verified order or a gold purchase.
struct PayResultInfo {
    std::string serverProductId;        // "serverProductId"
    std::optional<int32_t> diamond;     // "diamond"
    std::optional<int32_t> coin;        // "coin"
    std::optional<int32_t> rewardCount; // "rewardCount"

    static PayResultInfo FromJson(const nlohmann::json& json);
    // Absent fields are left out.
    nlohmann::json ToJson() const;

    bool operator==(const PayResultInfo&) const = default;
};

void from_json(const nlohmann::json& json, PayResultInfo& record);

} // namespace KestroCat::Model
