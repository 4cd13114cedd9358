/*
 * Drives the rewarded advert helper through a fake SDK and checks who hears the outcome and which
 * analytics events are sent. A test marks the fake as ready, asks for a showing and then fires the
 * SDK's callbacks by hand; the requester must hear only at the close, with whether a reward came
 * before it. Each request has to start without the reward of an earlier one. The last two tests
 * use the plain fixture, because they need the time before the analytics start or a start with
 * other settings.
 */
#include "store/ads/AdHelper.h"

#include "framework/util/ObjectOutput.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"
#include "store/analytics/JsFirebaseManager.h"
#include "tests/store/StoreTestSupport.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace StoreTest {
namespace {

using KestroCat::Analytics::JsFirebaseManager;
using KestroCat::Manager::AdHelper;
using ::testing::ElementsAre;

// The analytics started (which starts the advert SDK and the rewarded advert), and every
// completion the requester hears written down.
class AdHelperTest : public StoreFixture {
protected:
    // The base fixture has to be set up before the analytics start. The assertion stops a test at
    // once if no rewarded advert was made, as none of the cases below would mean anything.
    void SetUp() override {
        StoreFixture::SetUp();
        JsFirebaseManager::Init();
        ASSERT_TRUE(AdHelper::Instance().HasRewardVideoAd());
    }

    // Returns whether the request was taken; the outcome comes later through the completion. That
    // also notes how many events had been sent by then, which lets a test check the order of the
    // two.
    bool Show() {
        return AdHelper::Instance().ShowRewardAd([this](bool rewarded) {
            completions.push_back(rewarded);
            eventsAtCompletion = EventNames().size();
        });
    }

    // One entry for each call, so the length shows a completion that came twice or not at all.
    std::vector<bool> completions;
    std::optional<size_t> eventsAtCompletion;
};

TEST_F(AdHelperTest, StartingAsksForTheOneLoadOfTheRewardedPlacement) {
    EXPECT_THAT(fake->loads, ElementsAre(kPlacement));
    EXPECT_FALSE(AdHelper::Instance().IsRewardVideoAvailable(kPlacement));
    fake->ready = true;
    EXPECT_TRUE(AdHelper::Instance().IsRewardVideoAvailable(kPlacement));
    // The fake is ready, so only the unknown placement id can be the reason for this false.
    EXPECT_FALSE(AdHelper::Instance().IsRewardVideoAvailable("ffffffffffffffffffffffffffffffff"));
}

// The click is recorded even when no video can be shown, with ad_ready telling that there was
// none.
TEST_F(AdHelperTest, NoVideoReadyAnswersFalseAfterTheClickEventAndShowsNothing) {
    EXPECT_FALSE(Show());
    ASSERT_THAT(EventNames(), ElementsAre("reward_btn_click"));
    EXPECT_EQ(Events()[0].at("parameters").at("ad_ready"), "0");
    EXPECT_TRUE(fake->shows.empty());
    EXPECT_THAT(fake->loads, ElementsAre(kPlacement)) << "showing never asks for a load";
    // If the refused request had been stored, this close would call it.
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_TRUE(completions.empty()) << "a refused request is never called back";
}

TEST_F(AdHelperTest, RewardedThenClosedCompletesOnceWithTrueAtClose) {
    fake->ready = true;
    ASSERT_TRUE(Show());
    EXPECT_THAT(fake->shows, ElementsAre(kPlacement));
    EXPECT_THAT(EventNames(), ElementsAre("reward_btn_click", "reward_ad_show"));
    EXPECT_EQ(Events()[0].at("parameters").at("ad_ready"), "1");

    // The reward arrives before the close, and only the close ends the showing, so the result has
    // to be remembered between the two.
    fake->OnRewardedVideoStart.Invoke();
    fake->OnRewardedVideoFinish.Invoke();
    fake->OnRewardedVideoRewarded.Invoke("1");
    EXPECT_TRUE(completions.empty()) << "the reward alone never calls back";
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_THAT(EventNames(), ElementsAre("reward_btn_click", "reward_ad_show", "reward_ad_complete"));

    // The first close must have let go of the requester, or it would be called and rewarded again.
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(completions, ElementsAre(true)) << "a second close finds no requester";
}

TEST_F(AdHelperTest, ClosedEarlyCompletesWithFalseThenSendsTheButtonShowEvent) {
    fake->ready = true;
    ASSERT_TRUE(Show());
    // Neither the error nor the close carries a reward, so the completion gets false.
    fake->OnRewardedVideoError.Invoke(2006, "playback failed");
    EXPECT_TRUE(completions.empty()) << "an error is not the end of a showing";
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(completions, ElementsAre(false));
    EXPECT_THAT(EventNames(), ElementsAre("reward_btn_click", "reward_ad_show", "reward_btn_show"));
    // The count taken inside the completion is 2, the click and the show; the button event is the
    // third and comes after it.
    EXPECT_EQ(eventsAtCompletion, 2u) << "the requester hears first, then the button event goes";
}

// The complete event goes out for each reward callback, while the requester still hears once.
TEST_F(AdHelperTest, TwoRewardEventsGiveOneCompletionAndTwoCompleteEvents) {
    fake->ready = true;
    ASSERT_TRUE(Show());
    fake->OnRewardedVideoRewarded.Invoke("1");
    fake->OnRewardedVideoRewarded.Invoke("1");
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_THAT(EventNames(), ElementsAre("reward_btn_click", "reward_ad_show", "reward_ad_complete",
                                          "reward_ad_complete"));
}

TEST_F(AdHelperTest, ANewRequestReplacesAWaitingOneAndStartsUnrewarded) {
    fake->ready = true;
    std::vector<std::string> heard;
    ASSERT_TRUE(AdHelper::Instance().ShowRewardAd([&](bool) { heard.push_back("first"); }));
    // This reward falls to the first request. The second must clear it, so its close reports
    // false, and the first requester is never called.
    fake->OnRewardedVideoRewarded.Invoke("1");
    ASSERT_TRUE(AdHelper::Instance().ShowRewardAd(
        [&](bool rewarded) { heard.push_back(rewarded ? "second:true" : "second:false"); }));
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(heard, ElementsAre("second:false"));
}

TEST_F(AdHelperTest, ARequesterMayAskForTheNextVideoFromItsCompletion) {
    fake->ready = true;
    std::vector<bool> second;
    ASSERT_TRUE(AdHelper::Instance().ShowRewardAd([&](bool rewarded) {
        completions.push_back(rewarded);
        // Runs inside the close of the first showing. The new request must not be wiped when that
        // close finishes, which the second close below proves.
        AdHelper::Instance().ShowRewardAd([&](bool again) { second.push_back(again); });
    }));
    fake->OnRewardedVideoRewarded.Invoke("1");
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(completions, ElementsAre(true));
    // The first close must not also complete the request that was made during it.
    EXPECT_TRUE(second.empty());
    fake->OnRewardedVideoClose.Invoke();
    EXPECT_THAT(second, ElementsAre(false)) << "the second showing starts without the first one's reward";
}

// Sends each of the four events once and compares names, values and the order of the parameters.
// No second button event follows the close, because the showing was rewarded.
TEST_F(AdHelperTest, EachFunnelEventCarriesItsParametersInItsOrderAsText) {
    fake->ready = true;
    AdHelper::Instance().TrackRewardBtnShow();
    ASSERT_TRUE(Show());
    fake->OnRewardedVideoRewarded.Invoke("1");
    fake->OnRewardedVideoClose.Invoke();

    using Params = std::vector<std::pair<std::string, std::string>>;
    // Parameters are held as a list of pairs and not as a map, so a changed order fails the
    // comparison. The order differs between events: the show event has the scene first, the
    // complete event the placement id.
    const Params button{{"ad_ready", "1"}, {"scene", "scene_game"}, {"pl_id", kPlacement}, {"format", "3"}};
    const struct {
        const char* name;
        Params parameters;
    } expected[] = {
        {"reward_btn_show", button},
        {"reward_btn_click", button},
        {"reward_ad_show", {{"scene", "scene_game"}, {"pl_id", kPlacement}, {"format", "3"}}},
        {"reward_ad_complete", {{"pl_id", kPlacement}, {"scene", "scene_game"}, {"format", "3"}}},
    };
    const auto events = Events();
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].at("name"), expected[i].name);
        Params actual;
        for (const auto& [key, value] : events[i].at("parameters").items()) {
            // Numbers are sent as text, "3" and not 3, so the type is checked before the value is
            // read.
            ASSERT_TRUE(value.is_string()) << expected[i].name << " " << key;
            actual.emplace_back(key, value.get<std::string>());
        }
        EXPECT_EQ(actual, expected[i].parameters) << expected[i].name;
    }
    EXPECT_TRUE(log->HasLine("Track Event name: reward_ad_show, parameters: " +
                             KorvFramework::Utility::ObjectOutput::Dump(expected[2].parameters)))
        << "the funnel events are echoed to the engine log";
}

TEST_F(AdHelperTest, TheDebugActionOpensTheSdkDebugView) {
    // Counts the calls of the debug view and ignores the rest, which must be defined only because
    // the interface requires it.
    struct Plugin : KorvSDK::IKorvMobVeltoPlugin {
        void SetTestMode() override {}
        void SetDebug(bool) override {}
        void ShowDebugView() override { ++opened; }
        void SetMuted(bool) override {}
        void Init(const std::string&, const std::string&) override {}
        void Init(const KorvSDK::KorvConfig&) override {}
        void RegisterAdRevenueListener(KorvSDK::RevenueCallback) override {}
        int opened = 0;
    };
    // The test keeps its own pointer so that it can read the counter after the helper has gone
    // through the SDK client.
    auto plugin = std::make_shared<Plugin>();
    KorvSDK::KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient().client = plugin;
    AdHelper::Instance().ShowRewardDebugTest();
    EXPECT_EQ(plugin->opened, 1);
}

// Before the analytics start there is no facade: nothing shows, and the events are dropped.
TEST_F(StoreFixture, BeforeTheAnalyticsStartNoAdvertShowsAndTheEventsAreDropped) {
    // The fake has a video ready, so the refusals below come from the missing start and not from a
    // missing video.
    fake->ready = true;
    AdHelper& ads = AdHelper::Instance();
    EXPECT_FALSE(ads.IsRewardVideoAvailable(kPlacement));
    bool called = false;
    EXPECT_FALSE(ads.ShowRewardAd([&](bool) { called = true; }));
    EXPECT_FALSE(ads.HasRewardVideoAd()) << "the SDK is not initialised, so no facade is made";
    EXPECT_TRUE(fake->shows.empty());
    // The log text has to match letter for letter, spelling included.
    EXPECT_TRUE(log->HasLine("Firebase not Initalized: reward_btn_click"));
    EXPECT_FALSE(called);
    EXPECT_TRUE(Events().empty());
}

// Without a configured placement the advert stays off; the analytics still start.
TEST_F(StoreFixture, WithoutAPlacementIdNoAdvertLoads) {
    // The changed settings are installed before Init, which decides at that point whether a
    // rewarded advert is made.
    auto settings = TestSettings();
    settings.rewardPlacementId.clear();
    KestroCat::Analytics::AnalyticsSettings::Install(settings);
    JsFirebaseManager::Init();
    EXPECT_TRUE(JsFirebaseManager::IsInitialized());
    EXPECT_FALSE(AdHelper::Instance().HasRewardVideoAd());
    EXPECT_TRUE(fake->loads.empty());
    // Even with a video ready there is nothing to show it through, so the request is refused.
    fake->ready = true;
    EXPECT_FALSE(AdHelper::Instance().ShowRewardAd([](bool) {}));
}

} // namespace
} // namespace StoreTest
