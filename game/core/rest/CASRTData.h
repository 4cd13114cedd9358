#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The request token of the account service.
struct CASRTData {
    std::string requestToken; // "requestToken"

    static CASRTData FromJson(const nlohmann::json& json);

    bool operator==(const CASRTData&) const = default;
};

void from_json(const nlohmann::json& json, CASRTData& record);

} // namespace KestroCat::Model
