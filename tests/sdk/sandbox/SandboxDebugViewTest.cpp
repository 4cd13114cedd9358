/*
 * Checks the SDK's debug view: the state it displays, the test video it can play, and that this
 * video leaves the game's own rewarded placement alone. SetUp drops the old SDK entry object,
 * installs the sandbox, fetches a new entry object with its plugin, and starts loading the game's
 * placement. The tests open the view through the entry object, then tap its buttons and read its
 * labels by scene path. Installing other settings later in a test therefore calls for another
 * reset before the entry object is fetched again.
 */
#include "sdk/ads/sandbox/SandboxDebugView.h"

#include "engine/scene/SceneObject.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "sdk/ads/sandbox/SandboxAdsPlugin.h"
#include "tests/sdk/sandbox/SandboxTestSupport.h"

#include <memory>
#include <string>

namespace SandboxTest {
namespace {

using KorvSDK::KorvMobSDKVeltoPluginClient;
using KorvSDK::KorvRewardVideoAd;
using KorvSDK::Sandbox::SandboxAdSettings;
using KorvSDK::Sandbox::SandboxAdsPlatform;
using KorvSDK::Sandbox::SandboxAdsPlugin;
using ::testing::HasSubstr;

constexpr const char* kRewardPlacement = "reward-placement";
constexpr const char* kView = "SandboxDebugView/DebugView";
const std::string kPanel = std::string(kView) + "/Panel";
const std::string kTestButton = kPanel + "/TestVideoBtn";
const std::string kTestStatus = kPanel + "/TestStatus";
const std::string kPlacements = kPanel + "/Placements";
constexpr const char* kAdOverlay = "SandboxRewardVideo/AdOverlay";
const std::string kAdClose = std::string(kAdOverlay) + "/Screen/Close";

// The SDK entry object bound to the sandbox plugin, started in test mode, with the game's
// rewarded facade loading its placement.
class SandboxDebugViewTest : public SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        // The entry object is shared between tests. Dropping it makes the fetch below create one
        // that takes its client from the platform installed here, with no state left from an
        // earlier test.
        KorvMobSDKVeltoPluginClient::ResetForTesting();
        SandboxAdsPlatform::Install(SandboxAdSettings::FromSettings(
            SettingsFrom("[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n")));
        KorvMobSDKVeltoPluginClient& sdk = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
        plugin = std::dynamic_pointer_cast<SandboxAdsPlugin>(sdk.client);
        ASSERT_NE(plugin, nullptr) << "the sandbox platform binds a plugin object";
        sdk.SetTestMode();
        sdk.Init();
        game = KorvRewardVideoAd::GetKorvRewardVideoAd();
        // No frame runs in SetUp after this, so each test begins with the game's placement still
        // loading.
        game->LoadRewardVideo(kRewardPlacement);
    }
    // Undoes SetUp in reverse: first the fixture's own handles, then the SDK entry object, and the
    // base fixture last.
    void TearDown() override {
        game.reset();
        plugin.reset();
        KorvMobSDKVeltoPluginClient::ResetForTesting();
        SandboxFixture::TearDown();
    }

    std::string Text(const std::string& path) const { return driver->ReadText(path).value_or("<none>"); }
    void OpenView() {
        KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().ShowDebugView();
        // The view has to exist as soon as the call returns; no frame runs in between.
        ASSERT_NE(driver->Find(kView), nullptr);
    }
    // Starts the test video and waits until it is on screen.
    void StartTestVideo() {
        ASSERT_TRUE(driver->Tap(kTestButton)) << driver->LastError();
        // The status changes while the tap is handled. After the load the video opens without a
        // second tap, so the helper only waits for the overlay.
        EXPECT_EQ(Text(kTestStatus), "Loading test video");
        ASSERT_TRUE(driver->WaitUntil([&] { return driver->Find(kAdOverlay) != nullptr; }, 60));
        EXPECT_EQ(Text(kTestStatus), "Test video playing");
    }

    std::shared_ptr<SandboxAdsPlugin> plugin;
    std::shared_ptr<KorvRewardVideoAd> game;
};

TEST_F(SandboxDebugViewTest, ShowsTheVersionTheStateAndEachRewardedPlacement) {
    EXPECT_TRUE(plugin->Initialised());
    EXPECT_TRUE(plugin->TestMode());
    OpenView();
    EXPECT_EQ(Text(kPanel + "/Version"), "SDK version 20230417");
    EXPECT_EQ(Text(kPanel + "/State"), "Initialised, test mode on");
    EXPECT_EQ(Text(kPlacements), "Rewarded placements:\nreward-placement: Loading");
    ASSERT_TRUE(driver->WaitUntil([&] { return game->IsRewardVideoAvailable(kRewardPlacement); }, 60));
    // The placement list is refreshed by a frame, so one has to pass between the change of state
    // and reading the label.
    Frames(1);
    EXPECT_EQ(Text(kPlacements), "Rewarded placements:\nreward-placement: Ready");

    // Comparing object pointers catches a view that was closed and rebuilt, which would look the
    // same by path.
    Engine::SceneObject* first = plugin->DebugView();
    KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().ShowDebugView();
    EXPECT_EQ(plugin->DebugView(), first) << "a second request keeps the open view";

    game->ShowRewardVideo(kRewardPlacement);
    Frames(1);
    EXPECT_EQ(Text(kPlacements), "Rewarded placements:\nreward-placement: Showing");
    // The video lies above the debug view, so it is closed before the view's own close button is
    // tapped.
    ASSERT_TRUE(driver->Tap(kAdClose)) << driver->LastError();
    Frames(1);

    ASSERT_TRUE(driver->Tap(kPanel + "/CloseBtn")) << driver->LastError();
    Frames(1);
    EXPECT_EQ(driver->Find(kView), nullptr);
    // The plugin must forget the destroyed view as well; otherwise it would hand out a dangling
    // pointer.
    EXPECT_EQ(plugin->DebugView(), nullptr);
}

TEST_F(SandboxDebugViewTest, TheTestVideoPlaysToTheEndAboveTheViewWithoutTouchingTheGamesPlacement) {
    ASSERT_TRUE(driver->WaitUntil([&] { return game->IsRewardVideoAvailable(kRewardPlacement); }, 60));
    // Counts start, reward and close on the game's facade. The test video raises its own events,
    // so this has to stay at zero.
    int gameEvents = 0;
    game->OnRewardedVideoStart.Subscribe([&] { ++gameEvents; });
    game->OnRewardedVideoRewarded.Subscribe([&](std::string) { ++gameEvents; });
    game->OnRewardedVideoClose.Subscribe([&] { ++gameEvents; });
    OpenView();
    StartTestVideo();
    // The 2 s video takes about 120 frames, so the limit of 130 leaves a small margin.
    ASSERT_TRUE(driver->WaitUntil([&] { return Text(kTestStatus) == "Test video played to the end"; }, 130));
    ASSERT_TRUE(driver->Tap(kAdClose)) << "the video is drawn above the debug view: " << driver->LastError();
    // Closing adds to the message rather than replacing it, so a video watched to the end stays
    // distinct from one closed early.
    EXPECT_EQ(Text(kTestStatus), "Test video played to the end and closed");
    Frames(1);
    EXPECT_EQ(driver->Find(kAdOverlay), nullptr);
    EXPECT_NE(driver->Find(kView), nullptr) << "the view stays open after its test video";
    EXPECT_EQ(gameEvents, 0);
    // The game's loaded video must not be used up by the test video, and the test placement must
    // stay out of the list.
    EXPECT_TRUE(game->IsRewardVideoAvailable(kRewardPlacement));
    EXPECT_THAT(Text(kPlacements),
                ::testing::Not(HasSubstr(KorvSDK::Sandbox::SandboxDebugView::kTestPlacementId)));
}

TEST_F(SandboxDebugViewTest, ATestVideoClosedEarlySaysSoAndAnotherCanFollow) {
    OpenView();
    StartTestVideo();
    // 30 frames are about 0.5 s of the 2 s video, so the close below comes well before the end.
    Frames(30);
    ASSERT_TRUE(driver->Tap(kAdClose)) << driver->LastError();
    EXPECT_EQ(Text(kTestStatus), "Test video closed before the end");
    Frames(1);
    // The helper also checks that the status returns to "Loading test video", so the message of
    // the first run does not linger.
    StartTestVideo();
}

TEST_F(SandboxDebugViewTest, ATestVideoThatCannotLoadSaysSo) {
    SandboxAdsPlatform::Install(SandboxAdSettings::FromSettings(
        SettingsFrom("[ads.sandbox]\nload_seconds = 0.5\nfail_load = true\n")));
    // The reset has to follow the new Install, because the object from SetUp is still bound to the
    // settings that load successfully.
    KorvMobSDKVeltoPluginClient::ResetForTesting();
    KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().ShowDebugView();
    ASSERT_TRUE(driver->Tap(kTestButton)) << driver->LastError();
    ASSERT_TRUE(driver->WaitUntil([&] { return Text(kTestStatus) != "Loading test video"; }, 60));
    EXPECT_EQ(Text(kTestStatus), "Test video failed to load (code 2005)");
    // Init and SetTestMode were called only on the object that was dropped, so the new one starts
    // without either.
    EXPECT_EQ(Text(kPanel + "/State"), "Not initialised, test mode off");
}

} // namespace
} // namespace SandboxTest
