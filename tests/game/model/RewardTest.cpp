/*
 * Checks the log text of RewardData and the lookup of reward icons. RewardsIconPath maps a
 * RewardType to an icon path, and RewardInfo::IconPath reaches the same paths from the reward's
 * numeric id.
 */
#include "game/model/RewardData.h"
#include "game/model/RewardInfo.h"
#include "game/model/RewardsIconPath.h"

#include <gtest/gtest.h>

namespace RewardTests {

using namespace KestroCat::Model;

namespace {

TEST(ModelReward, LogTextUsesTheTypeName) {
    EXPECT_EQ((RewardData{RewardType::Gold, 100}).ToString(), "Type:Gold Count:100");
    EXPECT_EQ((RewardData{RewardType::Box, 1}).ToString(), "Type:Box Count:1");
    EXPECT_EQ((RewardData{RewardType::None, 0}).ToString(), "Type:None Count:0");
    // A value outside the enum prints as its number, since it has no name.
    EXPECT_EQ((RewardData{static_cast<RewardType>(9), -1}).ToString(), "Type:9 Count:-1");
}

TEST(ModelReward, IconPaths) {
    EXPECT_EQ(RewardsIconPath::RewardIconPath().size(), 3u);
    EXPECT_EQ(RewardsIconPath::Find(RewardType::Box), "Common/RewardIcon1");
    EXPECT_EQ(RewardsIconPath::Find(RewardType::Gold), "Common/RewardIcon4");
    EXPECT_EQ(RewardsIconPath::Find(RewardType::Diamond), "Common/RewardIcon3");
    // None has no entry, so Find returns an empty optional, while at() on the map itself throws.
    EXPECT_FALSE(RewardsIconPath::Find(RewardType::None).has_value());
    EXPECT_THROW((void)RewardsIconPath::RewardIconPath().at(RewardType::None), std::out_of_range);

    // Id 3 gives the Diamond icon and id 1 the Box icon.
    EXPECT_EQ((RewardInfo{3, "", "", 1}).IconPath(), "Common/RewardIcon3");
    EXPECT_EQ((RewardInfo{1, "", "", 1}).IconPath(), "Common/RewardIcon1");
}

} // namespace

} // namespace RewardTests
