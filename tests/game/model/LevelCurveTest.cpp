/*
 * Checks how total experience becomes a level, the experience within it and a progress fraction.
 * Each table entry is the cost of one level, and the costs are subtracted in turn. The level is
 * derived, so a stored one gets overwritten.
 */
#include "game/model/GameDefine.h"
#include "game/model/UserBaseInfo.h"

#include <limits>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

namespace LevelCurveTests {

using namespace KestroCat::Model;
using KestroCat::Define::GameDefine;

namespace {

TEST(ModelLevelCurve, TableSumsToTheCap) {
    const auto& list = GameDefine::LevelExpList;
    EXPECT_EQ(std::accumulate(list.begin(), list.end(), int64_t{0}), 601415);
    EXPECT_EQ(list.front(), 65);
    EXPECT_EQ(list[14], 170);
    EXPECT_EQ(list[15], 170);
    EXPECT_EQ(list[98], 18545);
    EXPECT_EQ(list.back(), 208710);
}

// A total of 65 pays for level 1 exactly and gives level 2 with 0 left. From 601415 the level
// stays at 103, the surplus keeps growing and the last cost is reused. Negative totals count as 0.
TEST(ModelLevelCurve, LevelAndInLevelExperienceFromTotal) {
    struct Case {
        int32_t allExp;
        int32_t level;
        int32_t inLevel;
        int32_t upgrade;
    };
    const std::vector<Case> cases = {
        {0, 1, 0, 65},
        {64, 1, 64, 65},
        {65, 2, 0, 75},
        {139, 2, 74, 75},
        {1000, 10, 85, 140},
        {601414, 102, 208709, 208710},
        {601415, 103, 0, 208710},
        {601420, 103, 5, 208710},
        {std::numeric_limits<int32_t>::max(), 103, std::numeric_limits<int32_t>::max() - 601415, 208710},
        {-5, 1, 0, 65},
        {std::numeric_limits<int32_t>::min(), 1, 0, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allExp);
        UserBaseInfo info;
        info.Level = 77; // whatever the server said
        info.AllExp = c.allExp;
        // Must come first, because this call also writes Level, which the next two checks read.
        EXPECT_EQ(info.GetLevelExp(), c.inLevel);
        EXPECT_EQ(info.Level, c.level);
        EXPECT_EQ(info.UpgradeExp(), c.upgrade);
    }
}

TEST(ModelLevelCurve, ProgressRecomputesTheLevelFirst) {
    UserBaseInfo info;
    info.AllExp = 64;
    EXPECT_FLOAT_EQ(info.ProgressValue(), 64.0f / 65.0f);

    // A stale server level must not pick the wrong divisor.
    info.Level = 50;
    info.AllExp = 65 + 30;
    // 95 minus 65 leaves 30 of the 75 that level 2 needs.
    EXPECT_FLOAT_EQ(info.ProgressValue(), 30.0f / 75.0f);
    EXPECT_EQ(info.Level, 2);

    info.AllExp = 601420;
    EXPECT_FLOAT_EQ(info.ProgressValue(), 5.0f / 208710.0f);
}

// Here Level is used as set, and out-of-range values take the first or last cost.
TEST(ModelLevelCurve, UpgradeExpClampsOutOfTableLevels) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {1, 65},
        {2, 75},
        {102, 208710},
        {103, 208710},
        {0, 65},
        {-7, 65},
        {std::numeric_limits<int32_t>::min(), 65},
        {std::numeric_limits<int32_t>::max(), 208710},
    };
    for (const auto& [level, expected] : cases) {
        UserBaseInfo info;
        info.Level = level;
        EXPECT_EQ(info.UpgradeExp(), expected) << level;
    }
}

} // namespace

} // namespace LevelCurveTests
