#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// Balances after a gift pack payout and what was paid out.
struct GiftPackRewards {
    int32_t boxCount = 0;    // "boxCount"; -1 if unchanged
    int32_t coin = 0;        // "coin"
    int32_t diamond = 0;     // "diamond"; -1 if unchanged
    int32_t addBoxCount = 0; // "addBoxCount"
    int32_t addCoin = 0;     // "addCoin"
    int32_t addDiamond = 0;  // "addDiamond"

    static GiftPackRewards FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const GiftPackRewards&) const = default;
};

void from_json(const nlohmann::json& json, GiftPackRewards& record);

} // namespace KestroCat::Model
