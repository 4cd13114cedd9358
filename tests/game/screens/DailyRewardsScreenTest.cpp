// The reward pop-up and the daily reward's bird against the embedded server: the bird of a
// level-20 player, its offer, the desktop sandbox advert, the 25 diamonds in the pop-up and the
// pop-up's closing.
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/model/RewardsIconPath.h"
#include "game/screens/DailyRewardsBirdPanel.h"
#include "game/screens/DisplayRewardsPanel.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/sandbox/SandboxAdView.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::AdHelper;
using KestroCat::Manager::DailyRewardsMgr;
using KestroCat::Model::RewardType;
using KestroCat::Panel::DailyRewardsBirdPanel;
using KestroCat::Panel::DisplayRewardsPanel;
using KorvFramework::Extensions::LocalizationExtension;

// Strings in one source file are built from top to bottom, so a path must stand below the one it
// extends: Bird below BirdPanel, OfferCount below Offer.
const std::string BirdPanel = std::string(Paths::Main) + "/DailyRewardsBirdPanel";
const std::string Bird = BirdPanel + "/Bird";
const std::string Offer = "Canvas/DailyRewardsPanel";
const std::string OfferCount = Offer + "/Content/Rewards/Count";
const std::string OfferButton = Offer + "/Content/RewardBtn";
const std::string OfferMask = Offer + "/Mask";
// Unlike the panels, the advert is looked up outside the Canvas, and its presence in the scene is
// the sign that it has opened.
const std::string Advert = "SandboxRewardVideo";
const std::string AdvertClose = Advert + "/AdOverlay/Screen/Close";
const std::string RewardPop = "Canvas/DisplayRewardsPanel";
const std::string RewardPopContainer = RewardPop + "/Content/RewardContainer";

// The sandbox advert plays for this many game seconds.
constexpr double VideoSeconds = 2;

// Runs the reward flow with the sandbox advert platform in place of a real one. The advert
// services are process-wide, so whatever SetUp installs has to be taken down again in TearDown.
class DailyRewardsScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        // The half-second load fits well inside the wait in StartAtLevel: 120 frames are two
        // seconds at 60 frames a second.
        KorvSDK::Sandbox::SandboxAdsPlatform::Install(
            KorvSDK::Sandbox::SandboxAdSettings::FromSettings(KorvFramework::Utility::Settings::FromString(
                fmt::format("[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = {}\n", VideoSeconds))));
    }
    // The advert services go first, while the rest of the fixture still stands; the base class
    // then takes down its own part. An advert state left behind would leak into the next test.
    void TearDown() override {
        AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        ScreenTestFixture::TearDown();
    }

    // A new player of this level on a fresh server, at the main screen with the advert loaded.
    void StartAtLevel(int level) {
        // The level is a rule the server applies to a new player, so the server has to be
        // restarted with it before the client starts.
        RestartServerWith(fmt::format("[rules.player]\nstart_level = {}\n", level));
        // A failed ASSERT in a helper only leaves that helper. The wrapper makes this function
        // stop too, and callers wrap StartAtLevel for the same reason.
        ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
        ASSERT_TRUE(RunUntil(
            [] { return AdHelper::Instance().IsRewardVideoAvailable(AdHelper::RewardPlacementId()); }, 120))
            << "the rewarded video never loaded";
    }

    // Looked up anew at each call, because a restart or a destroyed panel would leave a kept
    // pointer dangling. The component sits on the panel, while the flying object that is shown and
    // hidden is its child Bird. Null when the panel is not in the scene.
    static DailyRewardsBirdPanel* BirdOf() {
        Engine::SceneObject* object = Engine::SceneManager::Current().Find(BirdPanel);
        return object != nullptr ? object->GetComponent<DailyRewardsBirdPanel>() : nullptr;
    }
    // The rows of the pop-up that are shown, as "icon sprite path:count".
    std::vector<std::pair<std::shared_ptr<Engine::Sprite>, std::string>> ShownRows() const {
        // Sprites in these pairs compare by pointer, so a row equals an expected one only if both
        // hold the very same sprite object. A missing container gives an empty list.
        std::vector<std::pair<std::shared_ptr<Engine::Sprite>, std::string>> rows;
        Engine::SceneObject* container = driver->Find(RewardPopContainer);
        for (size_t i = 0; container != nullptr && i < container->ChildCount(); ++i) {
            Engine::SceneObject* row = container->Child(i);
            if (row->ActiveSelf()) {
                rows.emplace_back(row->Find("Icon")->GetComponent<Engine::Image>()->GetSprite(),
                                  row->Find("CountText")->GetComponent<Engine::Text>()->GetText());
            }
        }
        return rows;
    }
    // The result of Find is dereferenced unchecked, so the type must have an icon path.
    static std::shared_ptr<Engine::Sprite> IconOf(RewardType type) {
        return Sprite(std::string(*KestroCat::Model::RewardsIconPath::Find(type)));
    }

    // Game time passes without the 1 ms the fixture's frames give the network.
    static void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 9.5 seconds give 570
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            Engine::Application::Instance().RunFrame();
        }
    }
    // Counts over the whole log, so callers compare with a count taken earlier. A log that cannot
    // be opened counts as 0.
    static size_t EventCount(const std::string& name) {
        std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
        size_t count = 0;
        for (std::string line; std::getline(in, line);) {
            // The closing quote is part of the pattern, so a longer event name that begins the
            // same way is not counted.
            count += line.find("\"name\":\"" + name + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Taps the bird and the offer's button; the advert plays to its end (or is closed `early`).
    void WatchTheAdvertFromTheBird(bool early = false) {
        ASSERT_TRUE(Active(Bird)) << "no bird";
        Tap(Bird);
        ASSERT_TRUE(RunUntil([&] { return Active(Offer); }, 60)) << "the bird opened no offer";
        Frames(2);
        EXPECT_EQ(TextOf(OfferCount), "25");
        Tap(OfferButton);
        ASSERT_TRUE(RunUntil([&] { return driver->Find(Advert) != nullptr; }, 60)) << "no advert";
        EXPECT_FALSE(Active(Offer)) << "the offer closes when the advert starts";
        // The same close button ends both cases; what differs is whether the video has completed
        // by then. The limit is 2 * 60 + 60 = 180 frames, the video's length and a second to
        // spare.
        if (!early) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    auto* view = driver->Find(Advert)->GetComponent<KorvSDK::Sandbox::SandboxAdView>();
                    return view != nullptr && view->Completed();
                },
                static_cast<int>(VideoSeconds * 60) + 60));
        }
        Tap(AdvertClose);
    }

    // As a restart of the program over the same data folder and server: the scene and every
    // service go, and the client starts again.
    void RestartClient() {
        // The link is closed while its manager still exists, before the services are dropped. The
        // sandbox platform from SetUp is left installed, so the restarted client finds it again.
        if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        Engine::Application::ResetForTesting();
        services.reset();
        AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    }
};

TEST_F(DailyRewardsScreenTest, ALevelTwentyPlayerWatchesTheAdvertAndGetsTwentyFiveDiamondsInThePopUp) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(20));
    ASSERT_TRUE(Active(Bird)) << "the main screen asks for the bird when it is shown";
    // It flies: after a rest and a move it is somewhere else.
    const Engine::Vector2 start = driver->Find(Bird)->GetRectTransform().LocalPosition();
    // Six seconds and two frames, 362 in all, to cover the rest and part of a move.
    Frames(6 * 60 + 2);
    EXPECT_NE(driver->Find(Bird)->GetRectTransform().LocalPosition().x, start.x);
    // The server's balance and the number on screen are noted separately, so the gain of 25 is
    // checked on both sides.
    const int serverDiamonds = ServerRecord().diamond;
    const int shownDiamonds = NumberOf(Paths::Gem);

    ASSERT_NO_FATAL_FAILURE(WatchTheAdvertFromTheBird());
    ASSERT_TRUE(RunUntil([&] { return Active(RewardPop); }, 600)) << "no reward pop-up";
    Frames(2);
    EXPECT_EQ(ShownRows(), (std::vector<std::pair<std::shared_ptr<Engine::Sprite>, std::string>>{
                               {IconOf(RewardType::Diamond), "25"}}));
    EXPECT_EQ(ServerRecord().diamond, serverDiamonds + 25);
    EXPECT_EQ(NumberOf(Paths::Gem), shownDiamonds + 25);
    EXPECT_FALSE(Active(Bird)) << "the bird leaves with the reward";
    EXPECT_TRUE(DailyRewardsMgr::Instance().CountdownRunning());

    // The pop-up closes by itself after 10 seconds.
    Seconds(DisplayRewardsPanel::AutoCloseSeconds - 0.5);
    // With a 10-second limit, 9.5 seconds leave the pop-up open and one more brings it to 10.5,
    // past the limit. The two frames run earlier are too short to matter.
    EXPECT_TRUE(Active(RewardPop));
    Seconds(1);
    EXPECT_FALSE(Active(RewardPop));
    EXPECT_TRUE(OnMainScreen());

    // A restart within the spacing shows no bird; it comes once the spacing is over.
    ASSERT_NO_FATAL_FAILURE(RestartClient());
    EXPECT_FALSE(Active(Bird));
    // The use made before the restart is still counted afterwards, and the countdown goes on from
    // it.
    EXPECT_EQ(DailyRewardsMgr::Instance().DailyRewardsData().useNum, 1);
    ASSERT_TRUE(DailyRewardsMgr::Instance().CountdownRunning());
    // The spacing counts whole seconds from the last use rounded up, so one more second passes.
    g_clockOffset += (DailyRewardsMgr::WaitTime + 1) * 1000;
    // Both clocks have to move: the offset shifts the wall clock, in milliseconds, and these
    // frames let game time pass, one second more than the offset.
    Seconds(static_cast<double>(DailyRewardsMgr::WaitTime) + 2);
    EXPECT_TRUE(Active(Bird));
}

// The level just below the one in the other tests, so the pair pins the limit between 19 and 20.
TEST_F(DailyRewardsScreenTest, ALevelNineteenPlayerSeesNoBird) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(19));
    Frames(10);
    EXPECT_FALSE(Active(Bird));
    // Asks the manager as well, so the missing bird is its decision and not just a hidden object.
    EXPECT_FALSE(DailyRewardsMgr::Instance().CheckShowDailyReward());
}

TEST_F(DailyRewardsScreenTest, AnAdvertClosedEarlyLeavesTheBirdFlyingAndStartsNoCountdown) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(20));
    const int serverDiamonds = ServerRecord().diamond;
    ASSERT_NO_FATAL_FAILURE(WatchTheAdvertFromTheBird(true));
    Frames(5);
    EXPECT_EQ(Engine::ToastDisplay::Instance().CurrentText(),
              LocalizationExtension::Localization("AD/GetRewardFail"));
    EXPECT_TRUE(Active(Bird));
    ASSERT_NE(BirdOf(), nullptr);
    EXPECT_TRUE(BirdOf()->Flying());
    // Without a countdown the reward is not used up, and the bird can be tapped again.
    EXPECT_FALSE(DailyRewardsMgr::Instance().CountdownRunning());
    EXPECT_FALSE(Active(RewardPop));
    EXPECT_EQ(ServerRecord().diamond, serverDiamonds);
}

TEST_F(DailyRewardsScreenTest, ASecondShowRequestKeepsTheOneFlightAndHidingStopsOnlyTheBird) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(20));
    auto& tweens = Engine::TweenManager::Instance();
    auto& bus = KorvFramework::MulticastProxy::Instance();
    ASSERT_TRUE(BirdOf()->Flying());
    // Other animations may be playing too, so later counts are compared with this number and not
    // with 1.
    const size_t flying = tweens.PlayingCount();
    for (int i = 0; i < 3; ++i) {
        // Each round asks by both routes, the notification and the manager, which makes six
        // requests on top of the flight already under way.
        bus.Send(KestroCat::Define::KestroCatNotifyConstants::ShowBirdUI, true);
        DailyRewardsMgr::Instance().ShowDailyRewardsBird();
    }
    Frames(2);
    EXPECT_EQ(tweens.PlayingCount(), flying) << "one flight, however often it was asked for";

    // Another animation of the interface goes on when the bird is hidden.
    auto other =
        Engine::Tweens::Move(*driver->Find(std::string(Paths::Main) + "/MainView/TopView"), {0, -24}, 60);
    // Its length of 60 keeps it playing through the few frames left in the test.
    tweens.Add(other);
    Frames(1);
    bus.Send(KestroCat::Define::KestroCatNotifyConstants::ShowBirdUI, false);
    EXPECT_FALSE(Active(Bird));
    EXPECT_FALSE(BirdOf()->Flying());
    EXPECT_TRUE(other->IsActive());
    EXPECT_FALSE(other->IsComplete());
    // One flight fewer and one other animation more give the same number as before.
    EXPECT_EQ(tweens.PlayingCount(), flying);
    // The tween manager is shared, so the test ends its own animation instead of leaving it to
    // play on.
    other->Kill();
}

TEST_F(DailyRewardsScreenTest, TheOfferReportsItsAdvertButtonOncePerShowing) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(20));
    const size_t before = EventCount("reward_btn_show");
    Tap(Bird);
    ASSERT_TRUE(RunUntil([&] { return Active(Offer); }, 60));
    Frames(3);
    EXPECT_EQ(EventCount("reward_btn_show"), before + 1) << "the first showing is entered twice";
    // A tap on the mask closes the offer without starting an advert, which makes a second showing
    // possible.
    Tap(OfferMask);
    Frames(2);
    EXPECT_FALSE(Active(Offer));
    EXPECT_TRUE(Active(Bird)) << "the bird keeps flying";
    Tap(Bird);
    Frames(3);
    // Counted from the start of the test: one report for each of the two showings.
    EXPECT_EQ(EventCount("reward_btn_show"), before + 2);
}

TEST_F(DailyRewardsScreenTest, TheBirdStopsListeningWhenItIsDestroyed) {
    ASSERT_NO_FATAL_FAILURE(StartAtLevel(20));
    auto& bus = KorvFramework::MulticastProxy::Instance();
    const std::string_view name = KestroCat::Define::KestroCatNotifyConstants::ShowBirdUI;
    const size_t listening = bus.ListenerCount(name);
    ASSERT_GE(listening, 1u);
    // The panel is destroyed, not just the bird under it, because the panel carries the component.
    Engine::SceneObject::Destroy(driver->Find(BirdPanel));
    Frames(2);
    EXPECT_EQ(bus.ListenerCount(name), listening - 1);
    // Nothing is checked after this: a listener left behind would be called on a destroyed panel,
    // and the test passes by getting through it.
    bus.Send(name, true);
    Frames(2);
}

} // namespace
} // namespace KestroCatScreensTest
