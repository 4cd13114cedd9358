/*
 * Checks weighted index picking by replacing the random unit value with a fixed one, then once
 * with the seeded real generator. The unit value is scaled by the sum of the weights, and the
 * first running sum that reaches it wins.
 */
#include "framework/util/RandomUtility.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

using KorvFramework::Utility::RandomUtility;

namespace {

class UtilRandomUtility : public ::testing::Test {
protected:
    // The source is static state, so a fixed value left in place would reach later tests. Null
    // brings the real generator back.
    void TearDown() override { RandomUtility::SetUnitSourceForTesting(nullptr); }
    static void Fix(double unit) {
        RandomUtility::SetUnitSourceForTesting([unit] { return unit; });
    }
};

} // namespace

TEST_F(UtilRandomUtility, PicksFirstIndexWhoseRunningSumReachesR) {
    const std::vector<float> weights{1, 2, 3, 4}; // running sums 1, 3, 6, 10
    // The total is 10, so 0.1 gives r = 1, which the first sum just reaches, while 0.1000001
    // passes it and gives index 1.
    const std::vector<std::pair<double, int>> cases{{0.0, 0},  {0.1, 0},  {0.1000001, 1}, {0.29, 1},
                                                    {0.31, 2}, {0.59, 2}, {0.61, 3},      {1.0, 3}};
    for (const auto& [unit, index] : cases) {
        Fix(unit);
        EXPECT_EQ(RandomUtility::Random(weights), index) << unit;
    }
}

TEST_F(UtilRandomUtility, ZeroWeightIsChosenOnlyWhenRIsExactlyZero) {
    const std::vector<float> weights{0, 1};
    Fix(0.0);
    EXPECT_EQ(RandomUtility::Random(weights), 0);
    for (double unit : {1e-12, 0.5, 1.0}) {
        Fix(unit);
        EXPECT_EQ(RandomUtility::Random(weights), 1) << unit;
    }
}

TEST_F(UtilRandomUtility, DegenerateWeightListsGiveIndexZero) {
    Fix(0.7);
    // An empty list also gives 0, which is not a valid index into it, so callers must check for
    // that.
    EXPECT_EQ(RandomUtility::Random({}), 0);
    EXPECT_EQ(RandomUtility::Random({0, 0, 0}), 0);
}

TEST_F(UtilRandomUtility, RealGeneratorFollowsTheWeights) {
    RandomUtility::SeedForTesting(7);
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) {
        ++counts[static_cast<size_t>(RandomUtility::Random({1, 0, 3}))];
    }
    // The running sums are 1, 1 and 4, so index 0 always gets there before index 1.
    EXPECT_EQ(counts[1], 0);
    // The standard deviation of this share is about 0.0025 over 30000 draws, so 0.02 leaves ample
    // room.
    EXPECT_NEAR(counts[0] / 30000.0, 0.25, 0.02);
    EXPECT_NEAR(counts[2] / 30000.0, 0.75, 0.02);
    for (int i = 0; i < 1000; ++i) {
        const double unit = RandomUtility::NextUnit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LE(unit, 1.0);
    }
}
