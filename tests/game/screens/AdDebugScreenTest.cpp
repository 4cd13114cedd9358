// The Debug environment's avatar opens the advert SDK's debug view through the desktop sandbox,
// and its test video plays to the end.

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <fstream>

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::AdHelper;

constexpr const char* kAvatar = "Canvas/KestroCatMainPanel/MainView/TopView/AvatarImage";
constexpr const char* kView = "SandboxDebugView/DebugView";
// A std::string, unlike the paths around it, so that the tests can append child names with +.
const std::string kPanel = std::string(kView) + "/Panel";
constexpr const char* kAdOverlay = "SandboxRewardVideo/AdOverlay";
constexpr const char* kSandboxAds = "[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n";

// Adds the sandbox advert platform to the screen fixture, with a short load time and a two-second
// video so that the tests can wait for both.
class AdDebugScreenTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        // Installed after the reset, so each test starts from a fresh client. The values repeat
        // those of kSandboxAds, which the tests also put into the client settings; change both
        // together.
        KorvSDK::Sandbox::SandboxAdsPlatform::Install(
            KorvSDK::Sandbox::SandboxAdSettings::FromSettings(KorvFramework::Utility::Settings::FromString(
                "[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n")));
    }
    // The advert state is cleared before the base fixture shuts down, so that it doesn't reach the
    // next test.
    void TearDown() override {
        AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        ScreenTestFixture::TearDown();
    }

    bool Shown(const std::string& path) const { return driver->Find(path) != nullptr; }
    // Opens the log anew on each call and counts all its lines. A file that can't be opened counts
    // as 0.
    static size_t EventLogLines() {
        std::ifstream in(KestroCat::Analytics::AnalyticsEventLog::Path());
        size_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        return lines;
    }
};

// Follows the debug view from opening to closing, and checks that its test video leaves the game's
// own rewarded video and the event log alone.
TEST_F(AdDebugScreenTest, TheDebugAvatarOpensTheDebugViewWhoseTestVideoPlaysToTheEnd) {
    clientSettingsToml = std::string("env = \"Debug\"\n") + kSandboxAds;
    // An ASSERT inside a helper only leaves the helper, so this wrapper is needed to stop the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    const std::string placement = AdHelper::RewardPlacementId();
    ASSERT_FALSE(placement.empty());
    // Waits until the game's video is loaded, because the view is expected to list the placement
    // as Ready.
    ASSERT_TRUE(RunUntil([&] { return AdHelper::Instance().IsRewardVideoAvailable(placement); }, 120))
        << "the analytics start loads the game's rewarded video";

    Tap(kAvatar);
    ASSERT_TRUE(Shown(kView)) << "the avatar opens the SDK's debug view";
    Frame();
    EXPECT_EQ(TextOf(kPanel + "/Version"), "SDK version 20230417");
    EXPECT_EQ(TextOf(kPanel + "/Placements"), "Rewarded placements:\n" + placement + ": Ready");
    // Counted just before the test video, so events from the start and the opening of the view
    // don't matter.
    const size_t linesBefore = EventLogLines();

    Tap(kPanel + "/TestVideoBtn");
    ASSERT_TRUE(RunUntil([&] { return Shown(kAdOverlay); }, 60)) << "no test video";
    // Reaching the end and closing are separate states: the status first says the video played to
    // the end, and adds "and closed" only after the tap on Close.
    ASSERT_TRUE(
        RunUntil([&] { return TextOf(kPanel + "/TestStatus") == "Test video played to the end"; }, 150));
    Tap(std::string(kAdOverlay) + "/Screen/Close");
    Frame();
    EXPECT_FALSE(Shown(kAdOverlay));
    EXPECT_EQ(TextOf(kPanel + "/TestStatus"), "Test video played to the end and closed");
    EXPECT_TRUE(AdHelper::Instance().IsRewardVideoAvailable(placement)) << "the game's video is still ready";
    EXPECT_EQ(EventLogLines(), linesBefore) << "the test video sends no funnel event";

    Tap(kPanel + "/CloseBtn");
    Frame();
    EXPECT_FALSE(Shown(kView));
    EXPECT_TRUE(OnMainScreen());
}

// The same tap with a Release environment must open nothing.
TEST_F(AdDebugScreenTest, OutsideDebugTheAvatarDoesNothing) {
    clientSettingsToml = std::string("env = \"Release\"\n") + kSandboxAds;
    ASSERT_NO_FATAL_FAILURE(StartToMainScreen());
    Tap(kAvatar);
    // Gives the view time to appear before its absence is checked.
    Frames(2);
    EXPECT_FALSE(Shown(kView));
}

} // namespace
} // namespace KestroCatScreensTest
