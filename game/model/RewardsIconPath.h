#pragma once

#include "game/model/RewardType.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// Icon sprite of each reward type. None has no icon.
class RewardsIconPath {
public:
    RewardsIconPath() = delete;

    static const std::map<RewardType, std::string>& RewardIconPath();
    // Empty for a type without an icon, so callers cannot index past the table.
    static std::optional<std::string_view> Find(RewardType type);
};

} // namespace KestroCat::Model
