/*
 * Looks up reward icons in a map built on first use and kept until exit, which keeps the returned
 * views valid.
 */
#include "game/model/RewardsIconPath.h"

namespace KestroCat::Model {

const std::map<RewardType, std::string>& RewardsIconPath::RewardIconPath() {
    // Gold uses sprite 4 although its enum number is 2.
    static const std::map<RewardType, std::string> paths{
        {RewardType::Box, "Common/RewardIcon1"},
        {RewardType::Gold, "Common/RewardIcon4"},
        {RewardType::Diamond, "Common/RewardIcon3"},
    };
    return paths;
}

std::optional<std::string_view> RewardsIconPath::Find(RewardType type) {
    const auto& paths = RewardIconPath();
    const auto found = paths.find(type);
    if (found == paths.end()) {
        return std::nullopt;
    }
    return std::string_view(found->second);
}

} // namespace KestroCat::Model
