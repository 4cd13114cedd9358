#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The outcome of a sweep.
struct MopUpResult {
    bool IsPassed = false;           // "mopUp"
    std::optional<int32_t> Diamond;  // "diamond"
    std::optional<int32_t> BoxCount; // "boxCount"

    static MopUpResult FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const MopUpResult&) const = default;
};

void from_json(const nlohmann::json& json, MopUpResult& record);

} // namespace KestroCat::Model
