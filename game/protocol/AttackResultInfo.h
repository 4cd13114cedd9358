#pragma once

#include "game/protocol/AdventureInfo.h"
#include "game/protocol/ChapterData.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace KestroCat::Model {

// The outcome of attacking the current level.
struct AttackResultInfo {
    bool IsPassed = false;                             // "isPassed"
    std::optional<ChapterData> ChapterInfo;            // "chapter"; the chapter after the attack
    std::optional<Model::AdventureInfo> AdventureInfo; // "npl"; the next level to attack
    std::optional<int32_t> Diamond;                    // "diamond"
    std::optional<int32_t> BoxCount;                   // "boxCount"

    static AttackResultInfo FromJson(const nlohmann::json& json);
    nlohmann::json ToJson() const;

    bool operator==(const AttackResultInfo&) const = default;
};

void from_json(const nlohmann::json& json, AttackResultInfo& record);

} // namespace KestroCat::Model
