#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace KestroCat::Model {

// The task after the current one, as the server announces it; the client only carries it.
struct NextMainlineTask {
    int32_t id = 0;
    int32_t req = 0;
    int32_t finish = 0;

    static NextMainlineTask FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const NextMainlineTask&) const = default;
};

} // namespace KestroCat::Model
