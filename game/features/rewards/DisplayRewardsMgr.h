#pragma once

#include "framework/Singleton.h"
#include "game/model/RewardData.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace KestroCat::Manager {

// The one way a feature shows what the player received outside the core loop (the daily reward,
// a gift pack payout, a store purchase): it keeps the rewards of the last request and opens the
// reward pop-up, which reads them. A request while the pop-up is shown replaces the list, and
// the pop-up redraws at once. Main thread only.
class DisplayRewardsMgr : public KorvFramework::Singleton<DisplayRewardsMgr> {
public:
    // Opens the pop-up (or brings it back on top); set by the screens layer. While unset a
    // request only keeps its list (tests of features without screens).
    std::function<void()> showPanel;

    void DisplayRewards(const Model::RewardData& data);
    void DisplayRewards(std::vector<Model::RewardData> data);

    const std::vector<Model::RewardData>& CurDisplayRewardsData() const { return _curDisplayRewardsData; }
    // Counts the requests, so a pop-up that is already shown tells a new request from being
    // entered again for the same one.
    std::uint64_t RequestCount() const { return _requestCount; }

private:
    std::vector<Model::RewardData> _curDisplayRewardsData;
    std::uint64_t _requestCount = 0;
};

} // namespace KestroCat::Manager
