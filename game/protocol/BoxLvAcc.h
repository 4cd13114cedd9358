#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Model {

// The server's confirmation of a box countdown speed-up.
struct BoxLvAcc {
    int32_t remain = 0;  // seconds of countdown left
    int32_t srcType = 0; // kind of speed-up, only logged
    int32_t diamond = 0; // diamond balance afterwards

    static BoxLvAcc FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;
    // "remain:{0} srcType:{1} diamond:{2}"
    std::string ToString() const;

    bool operator==(const BoxLvAcc&) const = default;
};

} // namespace KestroCat::Model
