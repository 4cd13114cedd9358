#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace KestroCat::Model {

// Level, experience and currencies of the player. Level follows from AllExp on the client.
struct UserBaseInfo {
    int32_t Level = 0;  // "lv"
    int32_t AllExp = 0; // "exp": total experience since level 1
    int32_t Coin = 0;   // "coin": gold
    int32_t Gem = 0;    // "diamond"

    // Recomputes Level from AllExp and returns the experience gathered inside that level.
    int32_t GetLevelExp();
    // Experience needed to pass the current Level (levels beyond the table use its ends).
    int32_t UpgradeExp() const;
    // GetLevelExp() / UpgradeExp(), with the freshly recomputed Level.
    float ProgressValue();

    static UserBaseInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const UserBaseInfo&) const = default;
};

} // namespace KestroCat::Model
