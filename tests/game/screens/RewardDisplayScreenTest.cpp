// The reward pop-up against the embedded game: rows drawn into the template, more rows added,
// extra rows hidden, the automatic close after 10 seconds on the driven clock and the tap that
// cancels it, and a second request while it is shown.
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/RewardsIconPath.h"
#include "game/screens/DisplayRewardsPanel.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::DisplayRewardsMgr;
using KestroCat::Model::RewardData;
using KestroCat::Model::RewardType;
using KestroCat::Panel::DisplayRewardsPanel;

const std::string Pop = "Canvas/DisplayRewardsPanel";
const std::string PopContainer = Pop + "/Content/RewardContainer";
const std::string PopMask = Pop + "/Mask";

using Rows = std::vector<std::pair<std::shared_ptr<Engine::Sprite>, std::string>>;

class RewardDisplayScreenTest : public ScreenTestFixture {
protected:
    static DisplayRewardsPanel* PopUp() {
        Engine::SceneObject* object = Engine::SceneManager::Current().Find(Pop);
        return object != nullptr ? object->GetComponent<DisplayRewardsPanel>() : nullptr;
    }
    // The shown rows of the pop-up: icon and count text.
    Rows ShownRows() const {
        Rows rows;
        Engine::SceneObject* container = driver->Find(PopContainer);
        for (size_t i = 0; container != nullptr && i < container->ChildCount(); ++i) {
            Engine::SceneObject* row = container->Child(i);
            if (row->ActiveSelf()) {
                rows.emplace_back(row->Find("Icon")->GetComponent<Engine::Image>()->GetSprite(),
                                  row->Find("CountText")->GetComponent<Engine::Text>()->GetText());
            }
        }
        return rows;
    }
    static std::shared_ptr<Engine::Sprite> IconOf(RewardType type) {
        return Sprite(std::string(*KestroCat::Model::RewardsIconPath::Find(type)));
    }
    size_t ChildrenOfContainer() const { return driver->Find(PopContainer)->ChildCount(); }
    // Game time passes without the 1 ms the fixture's frames give the network.
    static void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
};

TEST_F(RewardDisplayScreenTest, ThePopUpDrawsEachRewardAndClosesAfterTenSecondsUnlessTapped) {
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    auto& display = DisplayRewardsMgr::Instance();
    display.DisplayRewards(RewardData{.Type = RewardType::Diamond, .Count = 25});
    ASSERT_TRUE(Active(Pop));
    EXPECT_EQ(ChildrenOfContainer(), 1u) << "the single reward is drawn into the template row";
    EXPECT_EQ(ShownRows(), (Rows{{IconOf(RewardType::Diamond), "25"}}));

    // A second request while shown redraws at once, with two rows more, and waits its own 10 s.
    Seconds(6);
    display.DisplayRewards({{.Type = RewardType::Box, .Count = 5},
                            {.Type = RewardType::Gold, .Count = 1200},
                            {.Type = RewardType::Diamond, .Count = 60}});
    EXPECT_EQ(ChildrenOfContainer(), 3u);
    EXPECT_EQ(ShownRows(), (Rows{{IconOf(RewardType::Box), "5"},
                                 {IconOf(RewardType::Gold), "1,200"},
                                 {IconOf(RewardType::Diamond), "60"}}));
    Seconds(9.5);
    EXPECT_TRUE(Active(Pop)) << "the new rewards get their full 10 seconds";
    Seconds(1);
    EXPECT_FALSE(Active(Pop));

    // Fewer rewards than rows: the others are hidden. A tap closes it and ends the wait, so the
    // next display gets its full 10 seconds too.
    display.DisplayRewards(RewardData{.Type = RewardType::Gold, .Count = 7});
    Frames(2);
    EXPECT_EQ(ShownRows(), (Rows{{IconOf(RewardType::Gold), "7"}}));
    ASSERT_TRUE(PopUp()->AutoClosePending());
    Seconds(8);
    Tap(PopMask);
    EXPECT_FALSE(Active(Pop));
    EXPECT_FALSE(PopUp()->AutoClosePending());
    Seconds(1);
    display.DisplayRewards(RewardData{.Type = RewardType::Box, .Count = 2});
    Seconds(9.5);
    EXPECT_TRUE(Active(Pop)) << "a wait from before the tap closed nothing";
    Seconds(1);
    EXPECT_FALSE(Active(Pop));
}

} // namespace
} // namespace KestroCatScreensTest
