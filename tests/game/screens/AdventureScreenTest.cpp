// The adventure screen against the embedded server: an attack without strength fails and closes,
// one with a worn piece passes; the passed level is swept for diamonds until the day's sweeps are
// used up; the finished chapter's reward is claimed once; the main screen's diamonds and boxes
// follow every answer, and its task the server's count of attacks and sweeps.
#include "engine/core/Rect.h"
#include "engine/input/Key.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "engine/ui/UISystem.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/startup/LoadingManager.h"
#include "game/features/adventure/AdventurePanelManager.h"
#include "game/model/GameDefine.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KestroCatScreensTest::AdventureScreen {
namespace {

using KestroCat::Define::GameDefine;
using KestroCat::Manager::AdventurePanelManager;
using KorvFramework::Extensions::LocalizationExtension;
using namespace Paths;

const std::string ExploreBtn = std::string(Main) + "/MainView/BottomView/ExploreButton";
const std::string AdventureRoot = "Canvas/AdventurePanel";
const std::string Content = AdventureRoot + "/Content";
const std::string LevelTitle = Content + "/ChapterInfo/title/titleText";
const std::string ChapterDesc = Content + "/ChapterReward/title/descText";
const std::string ClaimBtn = Content + "/ChapterReward/ClaimRewardsBtn";
const std::string ChapterRewards = Content + "/ChapterReward/RewardsList/Viewport/Content";
const std::string LevelRewards = Content + "/LevelReward/RewardsList/Viewport/Content";
const std::string AttackBtn = Content + "/AttackBtn";
const std::string AttackLevelBtn = Content + "/AttackLevelBtn";
const std::string SweepBtn = Content + "/SweepBtn";
const std::string CloseBtn = Content + "/CloseBtn";
const std::string Success = AdventureRoot + "/Success";
const std::string SuccessTitle = Success + "/BG/title/titleText";
const std::string SuccessRewards = Success + "/RewardContainer";
const std::string Fail = AdventureRoot + "/Fail";
const std::string FailTitle = Fail + "/BG/title/titleText";
const std::string FailBtn = Fail + "/BG/FailBtn";
const std::string TaskText = std::string(TaskButton) + "/DescText";

// Two one-level chapters: the first needs any worn piece, the second far more than a fresh
// player has. A level gives 2 boxes and 5 diamonds, a chapter 10 boxes and 50 diamonds. The
// sweeps of a day are the client's table of five.
constexpr const char* TwoChapters = R"(
[rules.player]
start_diamond = 1000
[rules.adventure]
chapters = 2
levels_per_chapter = 1
strength_first = 1
strength_last = 1000000000
level_box_first = 2
level_box_last = 2
level_diamond_first = 5
level_diamond_last = 5
chapter_box_first = 10
chapter_box_last = 10
chapter_diamond_first = 50
chapter_diamond_last = 50
sweeps_per_day = 5
sweep_prices = [20, 40, 80, 160, 320]

[[rules.tasks]]
task_id = 1
desc = "MainlineTask/ParticipateAdventure"
condition_type = 7
condition_value = 10
reward_type = [11]
reward_count = [20]
)";

class AdventureScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        RestartServerWith(TwoChapters);
    }

    static std::string Term(std::string_view term) { return LocalizationExtension::Localization(term); }
    template <class... Args>
    static std::string Format(std::string_view term, Args... args) {
        return LocalizationExtension::LocalizationFormat(term, args...);
    }

    // Taps the explore button and waits until the screen shows its loaded level.
    void Explore() {
        Tap(ExploreBtn);
        ASSERT_TRUE(RunUntil([&] { return Active(AdventureRoot) && TextOf(LevelTitle) != ""; }, 2000))
            << "the adventure screen did not open";
        Frames(2);
    }
    // Taps and waits for the answer: the overlay's hold is gone again.
    void TapAndWait(const std::string& path) {
        Tap(path);
        ASSERT_TRUE(RunUntil([] { return !KestroCat::Manager::LoadingManager::Instance().Showing(); }, 2000))
            << path << " was never answered";
        Frames(2);
    }

    // The rows of a reward list after its template: "icon xcount" each.
    std::vector<std::string> Rows(const std::string& container) const {
        std::vector<std::string> rows;
        Engine::SceneObject* list = driver->Find(container);
        if (list == nullptr) {
            return {"<no list>"};
        }
        for (size_t i = 1; i < list->ChildCount(); ++i) {
            Engine::SceneObject* row = list->Child(i);
            const auto sprite = row->Find("Icon")->GetComponent<Engine::Image>()->GetSprite();
            std::string icon = "<other icon>";
            for (const char* known : {"Common/RewardIcon1", "Common/RewardIcon3"}) {
                if (sprite != nullptr && sprite == Sprite(known)) {
                    icon = known;
                }
            }
            rows.push_back(icon + " x" + row->Find("CountText")->GetComponent<Engine::Text>()->GetText());
        }
        return rows;
    }

    // The world rectangle covering the rows of a reward list after its template.
    Engine::Rect RowsSpan(const std::string& container) const {
        Engine::UISystem::Instance().UpdateLayout();
        Engine::SceneObject* list = driver->Find(container);
        float left = 1e9f;
        float right = -1e9f;
        for (size_t i = 1; list != nullptr && i < list->ChildCount(); ++i) {
            const Engine::Rect row = list->Child(i)->GetRectTransform().WorldRect();
            left = std::min(left, row.x);
            right = std::max(right, row.x + row.width);
        }
        return {left, 0, right - left, 0};
    }

    // The task button shows the server's count of attacks and sweeps, pushed after each.
    void ExpectTaskCount(int count) {
        const std::string progress = fmt::format("({}/10)", count);
        const auto shows = [&] {
            const std::string text = TextOf(TaskText);
            return text.size() >= progress.size() && text.ends_with(progress);
        };
        EXPECT_TRUE(RunUntil(shows, 600)) << TextOf(TaskText) << " is not at " << progress;
    }

    // The main screen's top bar and box count agree with the server's record.
    void ExpectMainScreenShowsTheServersTotals() {
        const auto record = ServerRecord();
        EXPECT_EQ(NumberOf(Gem), record.diamond);
        EXPECT_EQ(NumberOf(BoxCount), record.boxCount);
    }
};

TEST_F(AdventureScreenTest, AttackSweepAndClaimChangeTheMainScreensDiamondsAndBoxes) {
    StartToMainScreen();
    const int startGems = NumberOf(Gem);
    const int startBoxes = NumberOf(BoxCount);

    // Nothing worn: the attack fails, nothing changes, and the failure view's button closes.
    ASSERT_NO_FATAL_FAILURE(Explore());
    EXPECT_EQ(TextOf(LevelTitle), Format("Adventure/Level", 1, 1));
    EXPECT_EQ(TextOf(ChapterDesc), Format("Adventure/ChapterDesc", 1, 0));
    EXPECT_FALSE(Active(ClaimBtn)) << "the chapter has its level left";
    EXPECT_EQ(Rows(LevelRewards),
              (std::vector<std::string>{"Common/RewardIcon1 x2", "Common/RewardIcon3 x5"}));
    EXPECT_TRUE(Active(AttackBtn));
    EXPECT_FALSE(Active(SweepBtn));
    EXPECT_FALSE(Active(AttackLevelBtn));
    ASSERT_NO_FATAL_FAILURE(TapAndWait(AttackBtn));
    ASSERT_TRUE(Active(Fail));
    EXPECT_FALSE(Active(Success));
    EXPECT_EQ(TextOf(FailTitle), Term("Adventure/Fail"));
    EXPECT_EQ(NumberOf(Gem), startGems);
    EXPECT_EQ(NumberOf(BoxCount), startBoxes);
    ExpectMainScreenShowsTheServersTotals();
    ExpectTaskCount(1);
    Tap(FailBtn);
    ASSERT_TRUE(RunUntil([&] { return driver->Find(AdventureRoot) == nullptr; }, 60)) << "the screen stayed";
    EXPECT_FALSE(AdventurePanelManager::Instance().AdventureData().has_value()) << "the data was kept";

    // A worn piece is strength enough: the pass brings the level's rewards and the next level.
    ASSERT_NO_FATAL_FAILURE(WearUntil(1));
    const int gemsBefore = NumberOf(Gem);
    const int boxesBefore = NumberOf(BoxCount);
    ASSERT_NO_FATAL_FAILURE(Explore());
    ASSERT_NO_FATAL_FAILURE(TapAndWait(AttackBtn));
    ASSERT_TRUE(Active(Success));
    EXPECT_FALSE(Active(Fail));
    EXPECT_EQ(TextOf(SuccessTitle), Term("Adventure/Success"));
    EXPECT_EQ(Rows(SuccessRewards),
              (std::vector<std::string>{"Common/RewardIcon1 x2", "Common/RewardIcon3 x5"}));
    EXPECT_EQ(NumberOf(Gem), gemsBefore + 5);
    EXPECT_EQ(NumberOf(BoxCount), boxesBefore + 2);
    ExpectMainScreenShowsTheServersTotals();
    Tap(Success);
    Frame();
    EXPECT_FALSE(Active(Success));
    EXPECT_TRUE(Active(AdventureRoot));
    EXPECT_EQ(TextOf(LevelTitle), Format("Adventure/Level", 2, 1));
    EXPECT_FALSE(Active(AttackBtn));
    EXPECT_TRUE(Active(AttackLevelBtn));
    EXPECT_EQ(TextOf(AttackLevelBtn + "/Text"), Format("Adventure/AttackLevel", 2, 1));
    ASSERT_TRUE(Active(SweepBtn));
    EXPECT_EQ(TextOf(SweepBtn + "/BtnText"), Format("Adventure/Wipe", 1, 1));
    EXPECT_EQ(TextOf(SweepBtn + "/RewardInfo"), Format("Adventure/GetBox", 2));

    // The passed chapter's reward: claimed once, then its button hides.
    EXPECT_EQ(TextOf(ChapterDesc), Format("Adventure/ChapterDesc", 1, 1));
    ASSERT_TRUE(Active(ClaimBtn)) << "the finished chapter offers no claim";
    EXPECT_EQ(Rows(ChapterRewards),
              (std::vector<std::string>{"Common/RewardIcon1 x10", "Common/RewardIcon3 x50"}));
    // Both lists of rewards stand in one centred column, and the claim button beside the chapter's.
    const Engine::Rect chapterRows = RowsSpan(ChapterRewards);
    const Engine::Rect levelRows = RowsSpan(LevelRewards);
    EXPECT_NEAR(chapterRows.Center().x, levelRows.Center().x, 1);
    EXPECT_LE(chapterRows.x + chapterRows.width,
              driver->Find(ClaimBtn)->GetRectTransform().WorldRect().x - 12)
        << "the chapter's rewards run into its claim button";
    const int gemsBeforeClaim = NumberOf(Gem);
    const int boxesBeforeClaim = NumberOf(BoxCount);
    ASSERT_NO_FATAL_FAILURE(TapAndWait(ClaimBtn));
    EXPECT_FALSE(Active(ClaimBtn)) << "a claimed chapter still offers its claim";
    EXPECT_EQ(NumberOf(Gem), gemsBeforeClaim + 50);
    EXPECT_EQ(NumberOf(BoxCount), boxesBeforeClaim + 10);
    ExpectMainScreenShowsTheServersTotals();

    // The day's sweeps, each at its price, each bringing the passed level's rewards again.
    for (int left = GameDefine::WipeOutCount; left > 0; --left) {
        SCOPED_TRACE(left);
        const int price = GameDefine::GetWipeOutNeedGemByLeftTimes(left);
        EXPECT_EQ(TextOf(SweepBtn + "/tips/countText"), std::to_string(price));
        EXPECT_EQ(TextOf(SweepBtn + "/LeftTimes"), "（" + Format("Adventure/TodayLeftTimes", left) + "）");
        const int gems = NumberOf(Gem);
        const int boxes = NumberOf(BoxCount);
        ASSERT_NO_FATAL_FAILURE(TapAndWait(SweepBtn));
        ASSERT_TRUE(Active(Success)) << "the sweep did not succeed";
        EXPECT_EQ(TextOf(SuccessTitle), Term("Adventure/WipeSuccess"));
        EXPECT_EQ(Rows(SuccessRewards),
                  (std::vector<std::string>{"Common/RewardIcon1 x2", "Common/RewardIcon3 x5"}));
        EXPECT_EQ(NumberOf(Gem), gems - price + 5);
        EXPECT_EQ(NumberOf(BoxCount), boxes + 2);
        ExpectMainScreenShowsTheServersTotals();
        Tap(Success);
        Frame();
    }
    EXPECT_EQ(TextOf(SweepBtn + "/LeftTimes"), "（" + Format("Adventure/TodayLeftTimes", 0) + "）");

    // None left: refused with its toast, nothing sent, nothing changed.
    const auto before = ServerRecord();
    Tap(SweepBtn);
    Frame();
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), Term("Adventure/HaventTimes"));
    EXPECT_FALSE(KestroCat::Manager::LoadingManager::Instance().Showing()) << "a sweep was sent";
    Frames(30);
    EXPECT_FALSE(Active(Success));
    EXPECT_FALSE(Active(Fail));
    const auto after = ServerRecord();
    EXPECT_EQ(after.diamond, before.diamond);
    EXPECT_EQ(after.boxCount, before.boxCount);
    ExpectMainScreenShowsTheServersTotals();
    EXPECT_EQ(NumberOf(Gem), startGems - 620 + 5 + 50 + 5 * 5);
    ExpectTaskCount(7);

    // The close button destroys the screen and forgets the data.
    Tap(CloseBtn);
    ASSERT_TRUE(RunUntil([&] { return driver->Find(AdventureRoot) == nullptr; }, 60)) << "the screen stayed";
    EXPECT_FALSE(AdventurePanelManager::Instance().AdventureData().has_value());
    EXPECT_FALSE(AdventurePanelManager::Instance().ChapterData().has_value());

    // So does the back key.
    ASSERT_NO_FATAL_FAILURE(Explore());
    driver->PressKey(Engine::Key::Back);
    ASSERT_TRUE(RunUntil([&] { return driver->Find(AdventureRoot) == nullptr; }, 60))
        << "the back key left the screen";
    EXPECT_FALSE(AdventurePanelManager::Instance().AdventureData().has_value());
    EXPECT_TRUE(Active(Main));
}

} // namespace
} // namespace KestroCatScreensTest::AdventureScreen
