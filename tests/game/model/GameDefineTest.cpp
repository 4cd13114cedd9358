/*
 * Checks two pure rules: the gem price by remaining tries, and which rewards pass the filter.
 */
#include "game/model/GameDefine.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace GameDefineTests {

using namespace KestroCat::Model;
using KestroCat::Define::GameDefine;

namespace {

// The price starts at 20 for 5 tries left and doubles with each one used, up to 320 at 1. Counts
// outside 1 to 5 take the price of the nearer end.
TEST(ModelGameDefine, WipeOutPriceByLeftTimes) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {5, 20},
        {4, 40},
        {3, 80},
        {2, 160},
        {1, 320},
        {0, 320},
        {7, 20},
        {-3, 320},
        {std::numeric_limits<int32_t>::min(), 320},
        {std::numeric_limits<int32_t>::max(), 20},
    };
    for (const auto& [times, price] : cases) {
        EXPECT_EQ(GameDefine::GetWipeOutNeedGemByLeftTimes(times), price) << times;
    }
}

// The amount tells apart two rewards that share an id.
RewardInfo Reward(int32_t id, int32_t amount) {
    return RewardInfo{id, "name" + std::to_string(id), "desc", amount};
}

TEST(ModelGameDefine, FilterRewardsKeepsBoxesAndDiamondsInOrder) {
    const std::vector<RewardInfo> input = {Reward(3, 30), Reward(1, 10), Reward(2, 20), Reward(4, 40),
                                           Reward(0, 1),  Reward(3, 31), Reward(-1, 1)};
    // Kept to prove that filtering leaves its input unchanged.
    const std::vector<RewardInfo> copy = input;
    const auto kept = GameDefine::FilterRewards(input);
    EXPECT_EQ(kept, (std::vector<RewardInfo>{Reward(3, 30), Reward(1, 10), Reward(3, 31)}));
    EXPECT_EQ(input, copy);
    EXPECT_TRUE(GameDefine::FilterRewards({}).empty());
}

} // namespace

} // namespace GameDefineTests
