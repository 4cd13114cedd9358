/*
 * Runs the rewarded-video and interstitial facades against the sandbox ads platform and checks
 * their events, the overlay in the scene and the parsing of the sandbox settings. A facade test
 * installs the platform from settings text, fetches the facade, subscribes to its events, and then
 * moves time on by frames or taps scene objects by path. Events are written as strings into one
 * vector, so a single ElementsAre checks which events came and in what order. The platform is
 * installed before the facade is fetched, and the rewarded fixture then confirms that the facade
 * holds a sandbox client.
 */
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "sdk/ads/KorvInterstitialAd.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"
#include "tests/sdk/sandbox/SandboxTestSupport.h"

#include <string>
#include <vector>

namespace SandboxTest {
namespace {

using KorvSDK::KorvInterstitialAd;
using KorvSDK::KorvRewardVideoAd;
using KorvSDK::QuibStatus;
using KorvSDK::Sandbox::SandboxAdSettings;
using KorvSDK::Sandbox::SandboxAdsPlatform;
using ::testing::ElementsAre;

constexpr const char* kPlacement = "reward-placement";
// The tests take the presence of this scene object as the sign that a video is on screen.
constexpr const char* kOverlay = "SandboxRewardVideo/AdOverlay";
const std::string kClose = std::string(kOverlay) + "/Screen/Close";
const std::string kCountdown = std::string(kOverlay) + "/Screen/Countdown";

// A rewarded-video facade bound to the sandbox, with every event it raises written down in order.
class SandboxRewardVideoTest : public SandboxFixture {
protected:
    // The extra text lands behind the last key of the [ads.sandbox] table, so callers pass bare
    // key lines such as fail_load = true, each with its own line break and no table header.
    void Bind(const std::string& extraSettings = "") {
        const auto settings = SettingsFrom("[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n"
                                           "reward_amount = \"5\"\n" +
                                           extraSettings);
        SandboxAdsPlatform::Install(SandboxAdSettings::FromSettings(settings));
        ad = KorvRewardVideoAd::GetKorvRewardVideoAd();
        // A failed ASSERT returns from the enclosing function, so helpers that use one have to
        // return void.
        ASSERT_NE(std::dynamic_pointer_cast<KorvSDK::Sandbox::SandboxRewardVideoAd>(ad->client()), nullptr);
        ad->OnLoadSuccess.Subscribe(
            [this](KorvSDK::QuibVideoPtr video) { events.push_back("loaded:" + video->getPlacementId()); });
        // Only the code is kept and the message is dropped, so expectations do not depend on
        // wording.
        ad->OnLoadFailed.Subscribe(
            [this](int code, std::string) { events.push_back("loadFailed:" + std::to_string(code)); });
        ad->OnRewardedVideoStart.Subscribe([this] { events.push_back("start"); });
        ad->OnRewardedVideoPlaying.Subscribe([this] { events.push_back("playing"); });
        ad->OnRewardedVideoFinish.Subscribe([this] { events.push_back("finish"); });
        ad->OnRewardedVideoClick.Subscribe([this] { events.push_back("click"); });
        ad->OnRewardedVideoRewarded.Subscribe(
            [this](std::string amount) { events.push_back("rewarded:" + amount); });
        ad->OnRewardedVideoClose.Subscribe([this] { events.push_back("close"); });
        ad->OnRewardedVideoError.Subscribe(
            [this](int code, std::string) { events.push_back("error:" + std::to_string(code)); });
    }

    // Needs an empty event list on entry, because the check below accepts exactly one entry. It
    // clears the list again, so a test's expectations start with the showing and not with the
    // load.
    void LoadAndWait() {
        ad->LoadRewardVideo(kPlacement);
        ASSERT_TRUE(driver->WaitUntil([&] { return ad->IsRewardVideoAvailable(kPlacement); }, 60));
        ASSERT_THAT(events, ElementsAre(std::string("loaded:") + kPlacement));
        events.clear();
    }

    bool OverlayShown() const { return driver->Find(kOverlay) != nullptr; }

    std::shared_ptr<KorvRewardVideoAd> ad;
    std::vector<std::string> events;
};

TEST_F(SandboxRewardVideoTest, LoadsAfterTheDelayInGameTime) {
    Bind();
    ad->LoadRewardVideo(kPlacement);
    EXPECT_FALSE(ad->IsRewardVideoAvailable(kPlacement));
    // The counts fit sixty frames to a second: 29 frames are about 0.483 s, just short of the 0.5
    // s delay, and the two further frames below make 31, about 0.517 s.
    Frames(29);
    EXPECT_FALSE(ad->IsRewardVideoAvailable(kPlacement));
    EXPECT_TRUE(events.empty());
    Frames(2);
    EXPECT_TRUE(ad->IsRewardVideoAvailable(kPlacement));
    // Availability belongs to one placement; loading this one must not make another look ready.
    EXPECT_FALSE(ad->IsRewardVideoAvailable("another-placement"));
    EXPECT_THAT(events, ElementsAre(std::string("loaded:") + kPlacement));
}

TEST_F(SandboxRewardVideoTest, WatchedToTheEndRewardsThenCloses) {
    Bind();
    LoadAndWait();
    ad->ShowRewardVideo(kPlacement);
    // No frame has run since the call, so the start event is raised inside ShowRewardVideo itself,
    // while "playing" comes only with later frames.
    EXPECT_THAT(events, ElementsAre("start"));
    ASSERT_TRUE(OverlayShown());
    EXPECT_FALSE(ad->IsRewardVideoAvailable(kPlacement)) << "a shown video is used up";

    // After 1 frame about 1.98 s of the 2 s remain and the label still reads 2; after 61 frames
    // about 0.98 s remain and it reads 1.
    Frames(1);
    EXPECT_EQ(driver->ReadText(kCountdown), "2");
    Frames(60);
    EXPECT_EQ(driver->ReadText(kCountdown), "1");
    const auto& fill = driver->Find(std::string(kOverlay) + "/Screen/Progress/Fill")->GetRectTransform();
    // The bar's right anchor is the played share of the video: 61 of 120 frames give about 0.508,
    // inside the 0.02 tolerance around one half.
    EXPECT_NEAR(fill.AnchorMax().x, 0.5f, 0.02f);
    EXPECT_THAT(events, ElementsAre("start", "playing")) << "no reward before the countdown ends";

    // The wait ends at the third event, yet four are expected right after it, so the finish and
    // the reward have to arrive together, in that order. The amount 5 is the reward_amount set in
    // Bind.
    ASSERT_TRUE(driver->WaitUntil([&] { return events.size() > 2; }, 61));
    EXPECT_THAT(events, ElementsAre("start", "playing", "finish", "rewarded:5"));
    EXPECT_EQ(driver->ReadText(kCountdown), "0");
    // Another full video length passes, which shows that the overlay has no timeout of its own
    // after the reward.
    Frames(120);
    EXPECT_TRUE(OverlayShown()) << "the overlay waits for the player to close it";

    ASSERT_TRUE(driver->Tap(kClose)) << driver->LastError();
    EXPECT_THAT(events, ElementsAre("start", "playing", "finish", "rewarded:5", "close"));
    // The close event is already recorded when the tap returns, but the overlay is only required
    // to be gone a frame later.
    Frames(1);
    EXPECT_FALSE(OverlayShown());

    // The next video loads by itself after a showing.
    events.clear();
    ASSERT_TRUE(driver->WaitUntil([&] { return ad->IsRewardVideoAvailable(kPlacement); }, 60));
    EXPECT_THAT(events, ElementsAre(std::string("loaded:") + kPlacement));
}

TEST_F(SandboxRewardVideoTest, ClosedEarlyGivesNoReward) {
    Bind();
    LoadAndWait();
    ad->ShowRewardVideo(kPlacement);
    Frames(30);
    // A tap on the screen area outside the close button counts as a click on the advert and leaves
    // the overlay open, or the next tap would find no button.
    ASSERT_TRUE(driver->Tap(std::string(kOverlay) + "/Screen")) << driver->LastError();
    ASSERT_TRUE(driver->Tap(kClose)) << driver->LastError();
    // Less than the reload delay: the countdown must not go on behind a closed overlay.
    Frames(25);
    // Neither a finish nor a reward may appear. The 25 frames are about 0.42 s; with 31 or more,
    // the automatic reload after 0.5 s would add a "loaded" entry and break this list.
    EXPECT_THAT(events, ElementsAre("start", "playing", "click", "close"));
    EXPECT_FALSE(OverlayShown());
}

TEST_F(SandboxRewardVideoTest, OverlayTakesTheTapsOfTheGameBelow) {
    Bind();
    Engine::SceneObject* canvas = Engine::SceneObject::Create("Canvas");
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::SceneObject* gameButton = Engine::SceneObject::Create("Button", canvas);
    gameButton->GetRectTransform().SetSizeDelta({600, 200});
    gameButton->AddComponent<Engine::Image>();
    int gameClicks = 0;
    gameButton->AddComponent<Engine::Button>()->onClick.Subscribe([&] { ++gameClicks; });
    Frames(1);
    // This tap proves that the button can be reached while nothing covers it. Without it, the
    // failed tap further down could have some cause other than the overlay.
    ASSERT_TRUE(driver->Tap("Canvas/Button")) << driver->LastError();
    LoadAndWait();
    ad->ShowRewardVideo(kPlacement);
    Frames(1);
    // The same path is tapped again and must now be refused; the counter staying at 1 shows that
    // the click did not slip through either.
    EXPECT_FALSE(driver->Tap("Canvas/Button"));
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(SandboxRewardVideoTest, LoadFailureFromTheSettings) {
    Bind("fail_load = true\n");
    ad->LoadRewardVideo(kPlacement);
    // 40 frames are about 0.67 s, so the failure arrives after the same 0.5 s delay that a
    // successful load would take.
    Frames(40);
    EXPECT_THAT(events, ElementsAre("loadFailed:" + std::to_string(QuibStatus::STATUS_GET_AD_FAILED)));
    EXPECT_FALSE(ad->IsRewardVideoAvailable(kPlacement));
    // Showing after a failed load is reported as an error from within the call, and the frame that
    // follows must not bring up an overlay.
    ad->ShowRewardVideo(kPlacement);
    EXPECT_EQ(events.back(), "error:" + std::to_string(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE));
    Frames(1);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(SandboxRewardVideoTest, PlaybackErrorFromTheSettingsClosesWithoutReward) {
    Bind("play_error_after_seconds = 1\n");
    LoadAndWait();
    ad->ShowRewardVideo(kPlacement);
    // 59 frames are about 0.98 s, just before the error set for 1 s, so playback must still look
    // normal here.
    Frames(59);
    EXPECT_THAT(events, ElementsAre("start", "playing"));
    // Reading back() is valid because the list already holds "start" and "playing". Nobody taps
    // the close button: the overlay closes by itself after the error.
    ASSERT_TRUE(driver->WaitUntil([&] { return events.back() == "close"; }, 10));
    // Again fewer frames than the 0.5 s reload needs, so no "loaded" entry can follow the close.
    Frames(25);
    EXPECT_THAT(events, ElementsAre("start", "playing",
                                    "error:" + std::to_string(QuibStatus::STATUS_AD_PLAY_ERROR), "close"));
    EXPECT_FALSE(OverlayShown());
}

TEST_F(SandboxRewardVideoTest, ShowWithoutALoadedVideoOrWhileShowingIsAnError) {
    Bind();
    const std::string notAvailable = "error:" + std::to_string(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE);
    ad->ShowRewardVideo(kPlacement);
    EXPECT_THAT(events, ElementsAre(notAvailable));
    // LoadAndWait expects to find only its own entry, so the error from the first part has to go
    // first.
    events.clear();
    LoadAndWait();
    ad->ShowRewardVideo(kPlacement);
    // Loading is allowed during a showing, because the video on screen is already used up. 31
    // frames later the new one is loaded while the first, at about 0.52 s of 2 s, still plays.
    ad->LoadRewardVideo(kPlacement);
    Frames(31);
    ad->ShowRewardVideo(kPlacement);
    // A loaded video is waiting at this point, so the refusal comes from the showing in progress,
    // though it carries the same code as a placement with nothing loaded.
    EXPECT_THAT(events, ElementsAre("start", "playing", "loaded:" + std::string(kPlacement), notAvailable));
    EXPECT_TRUE(OverlayShown()) << "the video on screen plays on";
}

TEST(SandboxAdSettingsTest, ReadsTheCommittedDefaultsAndOverrides) {
    // Empty settings must still give usable values. Only a positive length and no forced failure
    // are checked, so the exact defaults can change without touching this test.
    const auto defaults = SandboxAdSettings::FromSettings(KorvFramework::Utility::Settings::FromString(""));
    EXPECT_GT(defaults.videoSeconds, 0);
    EXPECT_FALSE(defaults.failLoad);
    const auto read = SandboxAdSettings::FromSettings(
        KorvFramework::Utility::Settings::FromString("[ads.sandbox]\nload_seconds = 2\nvideo_seconds = "
                                                     "30\nfail_load = true\nplay_error_after_seconds = 3\n"));
    EXPECT_EQ(read.loadSeconds, 2);
    EXPECT_EQ(read.videoSeconds, 30);
    EXPECT_TRUE(read.failLoad);
    EXPECT_EQ(read.playErrorAfterSeconds, 3);
    // A string where a boolean belongs is an error; it is neither read as true nor replaced by the
    // default.
    EXPECT_THROW(SandboxAdSettings::FromSettings(
                     KorvFramework::Utility::Settings::FromString("[ads.sandbox]\nfail_load = \"yes\"\n")),
                 KorvFramework::Utility::SettingsError);
}

// Adds nothing to the base fixture; GoogleTest needs one fixture class per suite name.
class SandboxInterstitialTest : public SandboxFixture {};

TEST_F(SandboxInterstitialTest, ShowsImpressionClickAndClose) {
    SandboxAdsPlatform::Install(SandboxAdSettings::FromSettings(
        SettingsFrom("[ads.sandbox]\nload_seconds = 0.2\ninterstitial_seconds = 1\n")));
    auto ad = KorvInterstitialAd::GetKorvInterstitialAd();
    std::vector<std::string> events;
    ad->OnInterstitialLoadSuccess.Subscribe(
        [&](KorvSDK::QuibInterstitialPtr) { events.push_back("loaded"); });
    ad->OnInterstitialImpression.Subscribe([&] { events.push_back("impression"); });
    ad->OnInterstitialClick.Subscribe([&] { events.push_back("click"); });
    ad->OnInterstitialClose.Subscribe([&] { events.push_back("close"); });
    ad->OnInterstitialError.Subscribe(
        [&](int code, std::string) { events.push_back("error:" + std::to_string(code)); });
    ad->LoadInterstitial("inter");
    ASSERT_TRUE(driver->WaitUntil([&] { return ad->IsInterstitialAvailable("inter"); }, 30));
    ad->ShowInterstitial("inter");
    // 90 frames are about 1.5 s, longer than the interstitial_seconds of 1, and the tap below
    // still finds the advert, so the end of that time does not close it.
    Frames(90);
    ASSERT_TRUE(driver->Tap("SandboxInterstitial/AdOverlay/Screen")) << driver->LastError();
    ASSERT_TRUE(driver->Tap("SandboxInterstitial/AdOverlay/Screen/Close")) << driver->LastError();
    EXPECT_THAT(events, ElementsAre("loaded", "impression", "click", "close"));
    // One showing uses the interstitial up; no frame has run since the close, so a reload has had
    // no time to finish.
    EXPECT_FALSE(ad->IsInterstitialAvailable("inter"));
}

} // namespace
} // namespace SandboxTest
