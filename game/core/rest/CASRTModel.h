/*
 * Declares the envelope around CASRTData, with a status code, a message and an optional payload.
 */
#pragma once

#include "game/core/rest/CASRTData.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The account service's request-token answer.
struct CASRTModel {
    // Held as text, so compare it with strings, not numbers.
    std::string code;              // "code"
    std::string msg;               // "msg"
    // Check it before reaching for the token; it may be empty.
    std::optional<CASRTData> data; // "data"

    static CASRTModel FromJson(const nlohmann::json& json);

    bool operator==(const CASRTModel&) const = default;
};

void from_json(const nlohmann::json& json, CASRTModel& record);

} // namespace KestroCat::Model
