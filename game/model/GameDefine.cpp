/*
 * Prices the next sweep by how many were already used, and filters reward lists by id into a new
 * vector.
 */
#include "game/model/GameDefine.h"

#include <algorithm>

namespace KestroCat::Define {

int32_t GameDefine::GetWipeOutNeedGemByLeftTimes(int32_t times) {
    // 64-bit, so that a hostile count near the int32 limits cannot overflow.
    const int64_t index = static_cast<int64_t>(WipeOutCount) - times;
    // 5 left gives index 0 and price 20, 1 left gives index 4 and price 320; 0 left gives 5,
    // clamped to 4.
    const auto clamped = std::clamp<int64_t>(index, 0, static_cast<int64_t>(WipeOutGemList.size()) - 1);
    return WipeOutGemList[static_cast<size_t>(clamped)];
}

std::vector<Model::RewardInfo> GameDefine::FilterRewards(const std::vector<Model::RewardInfo>& rewardList) {
    std::vector<Model::RewardInfo> kept;
    std::copy_if(rewardList.begin(), rewardList.end(), std::back_inserter(kept),
                 [](const Model::RewardInfo& reward) { return reward.Id == 1 || reward.Id == 3; });
    return kept;
}

} // namespace KestroCat::Define
