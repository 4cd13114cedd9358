#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace KestroCat::Model {

// A gold product bought with diamonds; signed before it is sent.
struct BuyCoinProduction {
    std::string unionId;
    std::string kestroProductId;
    int64_t requestTime = 0;
    std::string sign;

    // requestTime := now in Unix seconds; unionId := the player's; sign := SHA-256 hex of
    // unionId kestroProductId requestTime.
    void OnSetSign();
    std::string ComputeSign() const;
    nlohmann::ordered_json ToJson() const;
};

} // namespace KestroCat::Model
