#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace KestroCat::Model {

// The server's answer to a claimed task. Carried for the logs; the reward itself comes from
// the task table.
struct FinishTask {
    int32_t exp = 0;
    int32_t coin = 0;
    int32_t boxCount = 0;

    static FinishTask FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const FinishTask&) const = default;
};

} // namespace KestroCat::Model
