// The task button against the embedded server's task table: what it shows, when it lights up
// and what claiming brings.
#include "engine/ui/ToastDisplay.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/model/RewardType.h"
#include "game/model/RewardsIconPath.h"
#include "game/protocol/FinishTask.h"
#include "tests/game/screens/ScreenTestFixture.h"

namespace KestroCatScreensTest::TaskScreen {
namespace {

using KestroCat::Model::RewardType;
using KorvFramework::Extensions::LocalizationExtension;
using namespace Paths;

const std::string Desc = std::string(TaskButton) + "/DescText";
const std::string Light = std::string(TaskButton) + "/LightImage";
const std::string Count = std::string(TaskButton) + "/LightImage/CountText";
const std::string Award = std::string(TaskButton) + "/LightImage/AwardImage";
const std::string ClaimHint = std::string(TaskButton) + "/ClaimText";

class TaskScreenTest : public ScreenTestFixture {
protected:
    // The button's first line: the task's localized text with its target filled in; the
    // second: the progress.
    static std::string DescOf(const char* term, int target, int progress) {
        return fmt::format(fmt::runtime(LocalizationExtension::Localization(term)), target) +
               fmt::format("\n({}/{})", progress, target);
    }
    bool Lit() const { return ImageOf(Light)->Enabled(); }
    std::shared_ptr<Engine::Sprite> AwardSprite() const { return ImageOf(Award)->GetSprite(); }
    static std::shared_ptr<Engine::Sprite> IconOf(RewardType type) {
        const auto path = KestroCat::Model::RewardsIconPath::Find(type);
        return path ? Sprite(*path) : nullptr;
    }
    // Claims the lit task and waits until the button shows the next one.
    void Claim(const std::string& nextDesc) {
        Tap(TaskButton);
        ASSERT_TRUE(RunUntil([&] { return Active(TaskButton) && TextOf(Desc) == nextDesc; }, 2000))
            << "the next task never showed; the button says " << TextOf(Desc);
    }
};

TEST_F(TaskScreenTest, TheFirstTaskOfTheShippedTableLightsUpAfterFiveBoxesAndPaysFiveBoxes) {
    StartToMainScreen();
    // Task 1: open 5 boxes for 5 boxes.
    ASSERT_TRUE(Active(TaskButton));
    EXPECT_EQ(TextOf(Desc), DescOf("MainlineTask/OpenBoxTimes", 5, 0));
    EXPECT_EQ(TextOf(Count), "5");
    ASSERT_NE(IconOf(RewardType::Box), nullptr);
    EXPECT_EQ(AwardSprite(), IconOf(RewardType::Box));
    EXPECT_FALSE(Lit());

    // Claiming early is refused by the server and says so; nothing is paid.
    Tap(TaskButton);
    ASSERT_TRUE(RunUntil(
        [] {
            return Engine::ToastDisplay::Instance().CurrentText() ==
                   LocalizationExtension::Localization("Task/NoCompleted");
        },
        600));
    EXPECT_EQ(TextOf(BoxCount), "30");
    EXPECT_EQ(ServerRecord().taskId, 1);

    for (int box = 1; box <= 5; ++box) {
        ASSERT_NO_FATAL_FAILURE(OpenBox());
        ASSERT_NO_FATAL_FAILURE(WearPending());
        EXPECT_EQ(TextOf(Desc), DescOf("MainlineTask/OpenBoxTimes", 5, box));
        EXPECT_EQ(Lit(), box == 5) << "after box " << box;
        EXPECT_EQ(Active(ClaimHint), box == 5) << "what a tap does shows with the glow, after box " << box;
    }
    EXPECT_EQ(TextOf(BoxCount), "25");
    EXPECT_EQ(TextOf(ClaimHint), LocalizationExtension::Localization("Task/TapToClaim"));
    // The glow is centred on the reward's icon.
    const Engine::Rect glow = driver->Find(Light)->GetRectTransform().WorldRect();
    const Engine::Rect icon = driver->Find(Award)->GetRectTransform().WorldRect();
    EXPECT_NEAR(glow.Center().x, icon.Center().x, 0.5);
    EXPECT_NEAR(glow.Center().y, icon.Center().y, 0.5);

    // Task 2: wear 3 pieces for 5 boxes and 10 diamonds; its first reward is the one shown.
    const int gems = NumberOf(Gem);
    Claim(DescOf("MainlineTask/WearingEquipment", 3, 0));
    EXPECT_EQ(TextOf(BoxCount), "30");
    EXPECT_EQ(NumberOf(Gem), gems);
    EXPECT_FALSE(Lit());
    EXPECT_FALSE(Active(ClaimHint));
    EXPECT_EQ(TextOf(Count), "5");
    EXPECT_EQ(AwardSprite(), IconOf(RewardType::Box));
    const auto record = ServerRecord();
    EXPECT_EQ(record.taskId, 2);
    EXPECT_EQ(record.taskFinish, 0);
    EXPECT_EQ(record.boxCount, 30);
}

// Between a reward and the next task message the button stays hidden, whatever redraws the
// screen meanwhile (the player record pushed again, a language change).
TEST_F(TaskScreenTest, AClaimedTaskStaysHiddenWhenTheScreenRedrawsBeforeTheNextTask) {
    StartToMainScreen();
    ASSERT_TRUE(Active(TaskButton));
    auto& bus = KorvFramework::MulticastProxy::Instance();
    bus.Send(KestroCat::Define::KestroCatNotifyConstants::FinishTask,
             std::optional<KestroCat::Model::FinishTask>());
    ASSERT_FALSE(Active(TaskButton));
    bus.Send(KestroCat::Define::KestroCatNotifyConstants::UpdateUserInfo, std::string());
    EXPECT_FALSE(Active(TaskButton));
}

class DiamondTaskScreenTest : public TaskScreenTest {
protected:
    void SetUp() override {
        TaskScreenTest::SetUp();
        RestartServerWith(R"([[rules.tasks]]
task_id = 1
desc = "MainlineTask/OpenBoxTimes"
condition_type = 1
condition_value = 1
reward_type = [11]
reward_count = [20]

[[rules.tasks]]
task_id = 2
desc = "MainlineTask/SaleEquipment"
condition_type = 3
condition_value = 2
reward_type = [1]
reward_count = [3]
)");
    }
};

TEST_F(DiamondTaskScreenTest, ADiamondRewardShowsTheDiamondIconAndPaysDiamonds) {
    StartToMainScreen();
    EXPECT_EQ(TextOf(Desc), DescOf("MainlineTask/OpenBoxTimes", 1, 0));
    EXPECT_EQ(TextOf(Count), "20");
    ASSERT_NE(IconOf(RewardType::Diamond), nullptr);
    EXPECT_EQ(AwardSprite(), IconOf(RewardType::Diamond));
    EXPECT_FALSE(Lit());

    OpenBox();
    WearPending();
    EXPECT_TRUE(Lit());

    const int gems = NumberOf(Gem);
    Claim(DescOf("MainlineTask/SaleEquipment", 2, 0));
    EXPECT_EQ(NumberOf(Gem), gems + 20);
    EXPECT_EQ(TextOf(BoxCount), "29");
    EXPECT_FALSE(Lit());
    EXPECT_EQ(TextOf(Count), "3");
    EXPECT_EQ(AwardSprite(), IconOf(RewardType::Box));
    const auto record = ServerRecord();
    EXPECT_EQ(record.diamond, gems + 20);
    EXPECT_EQ(record.taskId, 2);
}

} // namespace
} // namespace KestroCatScreensTest::TaskScreen
