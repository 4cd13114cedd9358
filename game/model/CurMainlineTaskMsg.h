#pragma once

#include "game/model/NextMainlineTask.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace KestroCat::Model {

// The server's current mainline task: which task, its target count and the progress so far.
struct CurMainlineTaskMsg {
    int32_t id = 0;
    int32_t req = 0;
    int32_t finish = 0;
    std::optional<NextMainlineTask> next;

    static CurMainlineTaskMsg FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const CurMainlineTaskMsg&) const = default;
};

} // namespace KestroCat::Model
