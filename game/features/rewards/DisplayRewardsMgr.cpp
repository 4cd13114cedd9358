/*
 * Stores the rewards of the latest request, counts and logs it, then calls the panel hook if one
 * is set; list and count change first, because the hook may read them at once.
 */
#include "game/features/rewards/DisplayRewardsMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"

namespace KestroCat::Manager {

void DisplayRewardsMgr::DisplayRewards(const Model::RewardData& data) {
    DisplayRewards(std::vector<Model::RewardData>{data});
}

void DisplayRewardsMgr::DisplayRewards(std::vector<Model::RewardData> data) {
    KC_VERIFY_MAIN_THREAD("DisplayRewardsMgr::DisplayRewards");
    _curDisplayRewardsData = std::move(data);
    ++_requestCount;
    for (const auto& reward : _curDisplayRewardsData) {
        Engine::Log::Info("DisplayRewards {}", reward.ToString());
    }
    if (showPanel) {
        showPanel();
    }
}

} // namespace KestroCat::Manager
