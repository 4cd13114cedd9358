#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace KestroCat::Model {

// A paid order for the game server to verify; signed before it is sent.
struct SaveOrderModel {
    std::string unionId;
    std::string casId;
    std::string orderNum;
    int64_t requestTime = 0;
    std::string sign;

    // requestTime := now in Unix seconds; sign := SHA-256 hex of unionId casId orderNum requestTime.
    void OnSetSign();
    // sign for the fields as they are.
    std::string ComputeSign() const;
    nlohmann::ordered_json ToJson() const;
};

} // namespace KestroCat::Model
