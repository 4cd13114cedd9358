// The box level screen: its drawing rules on their own, and the whole upgrade against the
// embedded server: steps bought with gold, the countdown started and sped up with diamonds and
// through the desktop sandbox advert, the new level on the main screen, and a countdown that
// ends while the screen is hidden.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/ui/UIManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/screens/BoxLevelPanel.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "store/ads/AdHelper.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <chrono>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::AdHelper;
using KestroCat::Manager::BoxLevelMgr;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Panel::BoxLevelPanel;
using KorvFramework::Extensions::LocalizationExtension;

// The price turns red by a strict comparison: gold equal to the price is still red, so 100 gold
// against a price of 100 is red and 101 is not.
TEST(BoxLevelScreenRulesTest, ThePriceIsRedUnlessTheGoldIsAboveIt) {
    struct Case {
        int price;
        int64_t gold;
        bool red;
    };
    // The last pair keeps zero from becoming a special case: a price of 0 with 0 gold follows the
    // same rule and is red.
    for (const Case& c :
         {Case{100, 99, true}, Case{100, 100, true}, Case{100, 101, false}, Case{0, 0, true}}) {
        EXPECT_EQ(BoxLevelPanel::PriceColor(c.price, c.gold) == BoxLevelPanel::_redTextColor, c.red)
            << c.price << " at " << c.gold;
    }
    // The colour is compared exactly, channel by channel, so the constant has to be the same float
    // quotients of 255 and not rounded decimals.
    EXPECT_EQ(BoxLevelPanel::_redTextColor, (Engine::Color{1, 65.0f / 255, 63.0f / 255, 1}));
}

// A slot's look is two flags: the first says the level requires that step, the second that it is
// bought. With 3 required and 1 bought, slots 0 to 2 are shown, only slot 0 is filled, and slots 3
// and 4 are neither.
TEST(BoxLevelScreenRulesTest, StepSlotsShowTheRequiredStepsAndFillTheBoughtOnes) {
    using Look = BoxLevelPanel::SlotLook;
    const std::vector<Look> threeOfWhichOne{
        {true, true}, {true, false}, {true, false}, {false, false}, {false, false}};
    // The loop indexes the expected list by slot, so that list needs one entry for each of the
    // StepSlots slots; a change of the constant needs a change of the list.
    for (int slot = 0; slot < BoxLevelPanel::StepSlots; ++slot) {
        EXPECT_EQ(BoxLevelPanel::StepSlot(slot, 3, 1), threeOfWhichOne[static_cast<size_t>(slot)]) << slot;
    }
    // The other end of the range: the last slot, index 4, of a level that requires five steps and
    // has them all bought.
    EXPECT_EQ(BoxLevelPanel::StepSlot(4, 5, 5), (Look{true, true}));
}

// The cooldown takes elapsed milliseconds and gives the seconds left of a minute, rounded up:
// 12500 leaves 47500 ms, shown as 48, and 59999 still shows 1. A negative elapsed time, as after a
// clock set back, is held at 60.
TEST(BoxLevelScreenRulesTest, TheAdvertCooldownAndTheDiamondPageAmounts) {
    for (const auto& [elapsed, seconds] : std::vector<std::pair<int64_t, int64_t>>{
             {12500, 48}, {0, 60}, {59999, 1}, {60000, 0}, {-5000, 60}}) {
        EXPECT_EQ(BoxLevelPanel::ADCooldownSeconds(elapsed), seconds) << elapsed;
    }
    // From a proposal of 15: "AddBtn" stays at 15, "SubBtn" gives 10, 5, then 5.
    EXPECT_EQ(BoxLevelPanel::AddAmount(15, 15), 15);
    // Adding moves up by 5 towards the proposal and stops there: from 10 it reaches 15, from 15 it
    // stays.
    EXPECT_EQ(BoxLevelPanel::AddAmount(10, 15), 15);
    int amount = 15;
    // Each result is fed back in, so the third call starts from 5 and shows the floor: the amount
    // never falls to 0.
    for (int expected : {10, 5, 5}) {
        amount = BoxLevelPanel::SubAmount(amount);
        EXPECT_EQ(amount, expected);
    }
    // Odds are fractions of one, printed as a percentage with two rounded decimals: 0.034482 is
    // 3.4482 percent and reads 3.45%.
    for (const auto& [odds, text] : std::vector<std::pair<float, std::string>>{
             {0.25f, "25.00%"}, {0.0f, "0.00%"}, {0.034482f, "3.45%"}, {1.0f, "100.00%"}, {0.6f, "60.00%"}}) {
        EXPECT_EQ(BoxLevelPanel::OddsText(odds), text);
    }
}

// These paths are built from one another while the program starts, in the order they are written
// here, so a path must stay below the ones it is made of.
const std::string BoxLevelRoot = "Canvas/BoxLevelPanel";
const std::string LevelBtn = std::string(Paths::Main) + "/MainView/BottomView/LevelBg";
const std::string BoxLevelText = LevelBtn + "/LevelText";
const std::string LevelRedPoint = LevelBtn + "/RedPoint";
const std::string UpgradeInfo = BoxLevelRoot + "/Content/BoxUpgradeInfo";
const std::string State = BoxLevelRoot + "/Content/BoxUpgradeState";
const std::string Upgrade = State + "/Upgrade";
const std::string Quicken = State + "/Quicken";
const std::string Speedup = BoxLevelRoot + "/Content/Speedup";
const std::string DiamondPage = BoxLevelRoot + "/Content/DiamondSpeedup";
constexpr const char* AdOverlay = "SandboxRewardVideo/AdOverlay";

// The tests work the screen through taps and compare three views of the same state: the client's
// Box(), the server's record and the drawn text. A failed ASSERT inside a helper leaves only that
// helper, which is why calls are wrapped in ASSERT_NO_FATAL_FAILURE where the test must stop too.
class BoxLevelScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first. TickPeriod is static and outlives a test, so it is set
        // here for each one; a test that wants real ticks shortens it before it opens the screen.
        ScreenTestFixture::SetUp();
        // The tests count the seconds themselves unless they ask for the real timer.
        BoxLevelPanel::TickPeriod = std::chrono::hours(1);
        // State left in the advert client is dropped before the sandbox platform is installed,
        // with a load and a video short enough for a test to wait for.
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::Sandbox::SandboxAdsPlatform::Install(
            KorvSDK::Sandbox::SandboxAdSettings::FromSettings(KorvFramework::Utility::Settings::FromString(
                "[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n")));
    }
    // The tick period and the advert singletons are shared by the whole process, so they are put
    // back here, before the base fixture takes down the game they belong to.
    void TearDown() override {
        BoxLevelPanel::TickPeriod = std::chrono::milliseconds(1000);
        AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        ScreenTestFixture::TearDown();
    }

    // The screen is looked up anew on each call and is null once destroyed. Calling this again
    // after a close, instead of keeping the pointer, avoids reading a dead object.
    static BoxLevelPanel* PanelObject() {
        Engine::SceneObject* object = Engine::SceneManager::Current().Find(BoxLevelRoot);
        return object != nullptr ? object->GetComponent<BoxLevelPanel>() : nullptr;
    }
    // A missing object or one without a button counts as not interactable, so an expected false
    // does not prove that the path exists.
    bool Interactable(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        auto* button = object != nullptr ? object->GetComponent<Engine::Button>() : nullptr;
        return button != nullptr && button->Interactable();
    }
    void OpenPanel() {
        Tap(LevelBtn);
        ASSERT_TRUE(RunUntil([&] { return Active(BoxLevelRoot); }, 60))
            << "the box level button opened nothing";
        // Being active is not enough to read the texts: two more frames let the screen run its
        // set-up and draw.
        Frames(2);
    }
    // The close button only hides the screen; the object and its timer live on, which the hidden
    // countdown test relies on.
    void ClosePanel() {
        Tap(BoxLevelRoot + "/Content/CloseBtn");
        Frame();
        ASSERT_FALSE(Active(BoxLevelRoot));
    }
    // This is a reference to the client's own box data, read afresh on each call, so conditions
    // given to RunUntil see every change.
    static KestroCat::Model::BoxInfo& Box() { return UserInfoManager::Instance().UserInfo().BoxInfo; }
    static std::string Localized(std::string_view term) { return LocalizationExtension::Localization(term); }
    // The starting count comes from the server and the wait is on the client, so a client out of
    // step with the server fails here as well. The upgrade part must be showing, with enough gold
    // for a step.
    void BuyStep() {
        const int before = ServerRecord().boxExp;
        Tap(Upgrade + "/BuyBtn");
        ASSERT_TRUE(RunUntil([&] { return Box().exp == before + 1; }, 600)) << "the step was not bought";
        EXPECT_EQ(ServerRecord().boxExp, before + 1);
    }
    // Starts the countdown of a level whose steps are all bought.
    void StartCountdown() {
        // The upgrade button takes taps only once the last step is bought; checking it first tells
        // a missing step apart from an unanswered request.
        ASSERT_TRUE(Interactable(Upgrade + "/UpgradeBtn"));
        Tap(Upgrade + "/UpgradeBtn");
        ASSERT_TRUE(RunUntil([&] { return Active(Quicken); }, 600)) << "the countdown did not start";
        EXPECT_FALSE(Active(Upgrade));
        // Status 1 marks a running countdown; it goes back to 0 when the level is finished.
        EXPECT_EQ(ServerRecord().boxStatus, 1);
    }
    // Shows the diamond page, moves the amount by the taps and confirms; waits for the answer.
    void SpeedUpWithDiamonds(const std::string& shown, const std::vector<std::string>& taps, int spent) {
        const int gems = ServerRecord().diamond;
        Tap(Quicken + "/NormalQuickenBtn");
        ASSERT_TRUE(Active(DiamondPage));
        // The label reads chosen amount, then proposal. With "30/30" shown, two taps on "SubBtn"
        // choose 20, so the spent argument has to be 20.
        EXPECT_EQ(TextOf(DiamondPage + "/Lable"), shown);
        for (const std::string& tap : taps) {
            Tap(DiamondPage + "/" + tap);
        }
        Tap(DiamondPage + "/NormalSpeedupBtn");
        // The page closes on the tap, before the server has answered, so its closing proves
        // nothing about the purchase. The client's diamond count is what shows the answer has
        // come.
        EXPECT_FALSE(Active(DiamondPage));
        ASSERT_TRUE(RunUntil([&] { return UserInfoManager::Instance().BaseInfo().Gem == gems - spent; }, 600))
            << "the speed-up was not confirmed";
        EXPECT_EQ(ServerRecord().diamond, gems - spent);
        EXPECT_EQ(NumberOf(Paths::Gem), gems - spent);
    }
};

TEST_F(BoxLevelScreenTest, StepsCountdownDiamondAndAdvertSpeedupsRaiseTheLevelOnTheMainScreen) {
    // Three steps of 100 gold at level 1 and a three-hour countdown.
    RestartServerWith(R"([rules.player]
start_coin = 1000
start_diamond = 100

[rules.box]
step_first = 3
upgrade_ms_first = 10800000
)");
    // The game starts after the server's restart, so that the new player begins with the 1000 gold
    // and 100 diamonds of these rules.
    StartToMainScreen();
    EXPECT_EQ(TextOf(BoxLevelText), "Lv.1");
    EXPECT_TRUE(Active(LevelRedPoint)) << "1000 gold buys a step of 100";

    OpenPanel();
    // Both rows are kept for the whole test: the row of level 2 is first the right-hand column
    // and, after the upgrade, the left-hand one.
    const KestroCat::Model::BoxLevelData* row = BoxLevelMgr::Instance().GetBoxLevelDataByLevel(1);
    const KestroCat::Model::BoxLevelData* next = BoxLevelMgr::Instance().GetBoxLevelDataByLevel(2);
    ASSERT_TRUE(row != nullptr && next != nullptr);
    EXPECT_EQ(TextOf(UpgradeInfo + "/CurLevel/value"), "1");
    EXPECT_EQ(TextOf(UpgradeInfo + "/NextLevel/value"), "2");
    // A row may list fewer than nine rarities; the screen still draws all nine, the absent ones as
    // 0.00%.
    for (size_t k = 0; k < 9; ++k) {
        const float cur = k < row->levelRarityList.size() ? row->levelRarityList[k] : 0.0f;
        const float nxt = k < next->levelRarityList.size() ? next->levelRarityList[k] : 0.0f;
        EXPECT_EQ(TextOf(fmt::format("{}/RarityUpgrade/Cur{}/value", UpgradeInfo, k)),
                  BoxLevelPanel::OddsText(cur))
            << k;
        EXPECT_EQ(TextOf(fmt::format("{}/RarityUpgrade/Next{}/value", UpgradeInfo, k)),
                  BoxLevelPanel::OddsText(nxt))
            << k;
    }
    EXPECT_EQ(TextOf(State + "/title/titleText"), Localized("BoxUpgrade/BoxUpgrade"));
    EXPECT_EQ(TextOf(Upgrade + "/Time"), "03:00:00");
    EXPECT_EQ(TextOf(Upgrade + "/BuyBtn/ValueText1"), "100");
    EXPECT_TRUE(Active(Upgrade + "/BuyBtn/ValueText1/icon"));
    EXPECT_FALSE(Interactable(Upgrade + "/UpgradeBtn"));
    EXPECT_FALSE(Active(Quicken));
    EXPECT_FALSE(Active(BoxLevelRoot + "/Content/FullLevel"));

    ASSERT_NO_FATAL_FAILURE(BuyStep());
    // Three slots of five, the first filled.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Active(fmt::format("{}/Progress/bg/bg{}", Upgrade, i)), i < 3) << i;
        // An unbought step's image stays in place and is made transparent, so the check reads its
        // alpha and not whether it is active.
        Engine::Image* stage = ImageOf(fmt::format("{}/Progress/stage/stage{}", Upgrade, i));
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetColor().a, i < 1 ? 1.0f : 0.0f) << i;
    }
    EXPECT_EQ(NumberOf(Paths::Coin), 900);
    ASSERT_NO_FATAL_FAILURE(BuyStep());
    ASSERT_NO_FATAL_FAILURE(BuyStep());
    EXPECT_EQ(ServerRecord().coin, 700);
    EXPECT_FALSE(Active(Upgrade + "/BuyBtn")) << "every step is bought";

    ASSERT_NO_FATAL_FAILURE(StartCountdown());
    EXPECT_EQ(TextOf(State + "/title/titleText"), Localized("BoxUpgrade/BoxUpgradeDoing"));
    EXPECT_FALSE(Active(LevelRedPoint)) << "no step can be bought while the countdown runs";
    // A redraw shows the server's seconds; only the timer counts them, once a second.
    EXPECT_EQ(Box().et, 10800);
    EXPECT_EQ(TextOf(Quicken + "/Countdown"), "03:00:00");
    ClosePanel();
    OpenPanel();
    EXPECT_EQ(TextOf(Quicken + "/Countdown"), "03:00:00") << "showing the screen again counted a second";
    // With the period at an hour no tick comes by itself, so this call stands for one: it takes a
    // single second off both the data and the text.
    PanelObject()->OnMainEvent();
    EXPECT_EQ(TextOf(Quicken + "/Countdown"), "02:59:59");
    EXPECT_EQ(Box().et, 10799);

    // Diamonds: a proposal of 30 for three hours, lowered to 20 (two hours).
    Tap(Quicken + "/NormalQuickenBtn");
    EXPECT_EQ(TextOf(DiamondPage + "/Lable"), "30/30");
    EXPECT_EQ(TextOf(DiamondPage + "/Time"), "03:00:00");
    Tap(DiamondPage + "/AddBtn");
    EXPECT_EQ(TextOf(DiamondPage + "/Lable"), "30/30");
    // Three hours for 30 diamonds makes 360 seconds each. Two taps lower 30 to 25 and then 20,
    // worth 7200 seconds, or two hours.
    Tap(DiamondPage + "/SubBtn");
    Tap(DiamondPage + "/SubBtn");
    EXPECT_EQ(TextOf(DiamondPage + "/Lable"), "20/30");
    EXPECT_EQ(TextOf(DiamondPage + "/Time"), "02:00:00");
    // Leaving the page this way spends nothing and forgets the lowered amount: the next opening
    // starts at "30/30" again.
    Tap(DiamondPage + "/closeSpeedup");
    EXPECT_FALSE(Active(DiamondPage));
    ASSERT_NO_FATAL_FAILURE(SpeedUpWithDiamonds("30/30", {"SubBtn", "SubBtn"}, 20));
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(), Localized("BoxUpgrade/UpgradeSpeedupSuccess"));
    // Two of the three hours are paid off, which leaves 3600 seconds at most. The lower bound
    // allows 100 seconds for time that passes during the run.
    EXPECT_GT(Box().et, 3500);
    EXPECT_LE(Box().et, 3600);
    EXPECT_EQ(TextOf(Quicken + "/Countdown"),
              KorvFramework::Utility::DateUtility::ConvertSecondTime(Box().et));

    // The advert: its page offers the skip for 5, then the sandbox video plays to the end.
    const std::string placement = AdHelper::RewardPlacementId();
    ASSERT_TRUE(RunUntil([&] { return AdHelper::Instance().IsRewardVideoAvailable(placement); }, 120));
    // The advert became available without a redraw, so a tick by hand lets the screen enable its
    // button.
    PanelObject()->OnMainEvent();
    ASSERT_TRUE(Interactable(Quicken + "/ADQuickenBtn"));
    EXPECT_EQ(TextOf(Quicken + "/ADQuickenBtn/progress"), "5/5");
    Tap(Quicken + "/ADQuickenBtn");
    ASSERT_TRUE(Active(Speedup));
    EXPECT_EQ(TextOf(Speedup + "/GemSpeedupBtn/value"), "5");
    const int etBefore = Box().et;
    Tap(Speedup + "/NormalSpeedupBtn");
    EXPECT_FALSE(Active(Speedup));
    ASSERT_TRUE(RunUntil([&] { return driver->Find(AdOverlay) != nullptr; }, 60)) << "no advert showed";
    // The video has to play out before it is closed, since the benefit is for an advert watched to
    // its end.
    Frames(150);
    Tap(std::string(AdOverlay) + "/Screen/Close");
    // The benefit's answer counts the use; the server's "boxLvAcc" push takes the half hour off.
    ASSERT_TRUE(BoxLevelMgr::Instance().SpeedupData().has_value());
    // The answer and the push are separate messages, so the wait covers both, and also the loading
    // overlay, which must be gone before the next taps. An advert is worth 1800 seconds; the limit
    // of 1700 leaves some room.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Box().et < etBefore - 1700 && BoxLevelMgr::Instance().SpeedupData()->useNum == 1 &&
                   !KestroCat::Manager::LoadingManager::Instance().Showing();
        },
        600))
        << "the advert took nothing off";
    EXPECT_LT(Box().et, etBefore - 1790);
    EXPECT_EQ(TextOf(Quicken + "/ADQuickenBtn/progress"), "4/5");
    EXPECT_FALSE(Interactable(Quicken + "/ADQuickenBtn")) << "a minute between adverts";
    EXPECT_FALSE(TextOf(Quicken + "/ADQuickenBtn/Time").empty());

    // The last half hour with 5 diamonds ends the countdown: level 2 here and on the main screen.
    ASSERT_NO_FATAL_FAILURE(SpeedUpWithDiamonds("5/5", {}, 5));
    // At 360 seconds a diamond, the half hour left costs 5. The new level is waited for
    // separately, as the helper only waits for the diamonds.
    ASSERT_TRUE(RunUntil([&] { return Box().Level == 2; }, 60));
    EXPECT_EQ(ServerRecord().boxLevel, 2);
    EXPECT_TRUE(Active(Upgrade));
    EXPECT_FALSE(Active(Quicken));
    EXPECT_EQ(TextOf(UpgradeInfo + "/CurLevel/value"), "2");
    EXPECT_EQ(TextOf(UpgradeInfo + "/NextLevel/value"), "3");
    const KestroCat::Model::BoxLevelData* third = BoxLevelMgr::Instance().GetBoxLevelDataByLevel(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(TextOf(UpgradeInfo + "/RarityUpgrade/Cur0/value"),
              BoxLevelPanel::OddsText(next->levelRarityList[0]));
    EXPECT_EQ(TextOf(UpgradeInfo + "/RarityUpgrade/Next0/value"),
              BoxLevelPanel::OddsText(third->levelRarityList[0]));
    ClosePanel();
    EXPECT_EQ(TextOf(BoxLevelText), "Lv.2");
    // The steps cost 300 of the 1000 gold, and the 700 left is above the price of a step at level
    // 2.
    EXPECT_TRUE(Active(LevelRedPoint));
}

TEST_F(BoxLevelScreenTest, ACountdownEndingWhileTheScreenIsHiddenFinishesTheLevelOnce) {
    // The short period is set before the screen opens, so that its timer runs with it.
    BoxLevelPanel::TickPeriod = std::chrono::milliseconds(20);
    StartToMainScreen();
    OpenPanel();
    // One step completes level 1 under the server's usual rules; the three steps of the test above
    // come from its own settings.
    ASSERT_NO_FATAL_FAILURE(BuyStep());
    ASSERT_NO_FATAL_FAILURE(StartCountdown());
    ASSERT_NE(PanelObject(), nullptr);
    EXPECT_TRUE(PanelObject()->TimerRunning());
    // The server's countdown ends two seconds from now; its record says so.
    ChangeServerRecord([](KestroCatServer::PlayerRecord& record) {
        record.boxUpgradeEndMs = Engine::WallClock::NowMilliseconds() + 2000;
    });
    ClosePanel();
    // Every 20 ms tick takes a whole second off, so the screen can count to zero before the
    // server's two seconds are over. The long limit leaves time for the level to arrive.
    ASSERT_TRUE(RunUntil([&] { return Box().Level == 2; }, 3000))
        << "the hidden screen's countdown never ended";
    EXPECT_EQ(Box().status, 0);
    EXPECT_EQ(Box().exp, 0);
    EXPECT_EQ(TextOf(BoxLevelText), "Lv.2");
    // Ticks go on while the screen is hidden, and count nothing more.
    Frames(60);
    // Further ticks at zero must not finish the level a second time, which would show here as
    // level 3.
    EXPECT_EQ(Box().Level, 2);
    OpenPanel();
    EXPECT_EQ(TextOf(UpgradeInfo + "/CurLevel/value"), "2");
    EXPECT_TRUE(Active(Upgrade));
}

TEST_F(BoxLevelScreenTest, TimerTicksStopWithTheDestroyedScreen) {
    BoxLevelPanel::TickPeriod = std::chrono::milliseconds(10);
    StartToMainScreen();
    OpenPanel();
    ASSERT_NO_FATAL_FAILURE(BuyStep());
    ASSERT_NO_FATAL_FAILURE(StartCountdown());
    const int started = Box().et;
    // The timer must be seen ticking first; otherwise the unchanged count at the end would prove
    // nothing.
    ASSERT_TRUE(RunUntil([&] { return Box().et < started; }, 600)) << "the timer never ticked";
    // Passing true destroys the screen, where its close button would only hide it. The frames that
    // follow let the destruction take effect.
    KorvFramework::KorvEntry::UIManager()->ClosePanel<BoxLevelPanel>(true);
    Frames(3);
    ASSERT_EQ(PanelObject(), nullptr);
    const int left = Box().et;
    // At a 10 ms period this is time enough for many ticks, so a timer still running would lower
    // the count.
    Frames(100);
    EXPECT_EQ(Box().et, left) << "a tick reached the destroyed screen";
    // The countdown itself is still running; only the screen's counting has ended.
    EXPECT_EQ(Box().status, 1);
}

TEST_F(BoxLevelScreenTest, AtTheTopLevelTheTopOddsShowAndNothingCanBeBought) {
    StartToMainScreen();
    // Ten million gold rules out a lack of money as the reason for the missing red point and
    // upgrade part.
    ChangeServerRecord([](KestroCatServer::PlayerRecord& record) {
        record.boxLevel = 30;
        record.coin = 10'000'000;
    });
    EXPECT_EQ(TextOf(BoxLevelText), "Lv.30");
    EXPECT_FALSE(Active(LevelRedPoint)) << "the top level has no step to buy";
    OpenPanel();
    const KestroCat::Model::BoxLevelData* row = BoxLevelMgr::Instance().GetBoxLevelDataByLevel(30);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Active(BoxLevelRoot + "/Content/FullLevel"));
    EXPECT_TRUE(Active(State + "/FullLevelIcon"));
    EXPECT_FALSE(Active(UpgradeInfo));
    EXPECT_FALSE(Active(Upgrade));
    EXPECT_FALSE(Active(Quicken));
    // Child 0 is the caption; children 1 to 9 hold the odds of each rarity.
    Engine::SceneObject* full = driver->Find(BoxLevelRoot + "/Content/FullLevel");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->ChildCount(), 10u);
    for (size_t k = 0; k < 9; ++k) {
        const float odds =
            k < row->levelRarityList.size() ? static_cast<float>(row->levelRarityList[k]) : 0.0f;
        const std::string value = fmt::format("{}/Content/FullLevel/Rarity{}/value", BoxLevelRoot, k + 1);
        // The caption shifts the rarities by one, so rarity k is child k + 1 and is named
        // "Rarity1" for k = 0. Comparing the objects ties the order of the children to their
        // names.
        ASSERT_EQ(full->Child(k + 1)->Find("value"), driver->Find(value)) << k;
        EXPECT_EQ(TextOf(value), BoxLevelPanel::OddsText(odds)) << k;
    }
}

} // namespace
} // namespace KestroCatScreensTest
