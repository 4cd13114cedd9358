/*
 * Tests the iOS ads bridges by calling their static callback entry points from a foreign thread
 * and by installing a table of native functions. Banner callbacks find their bridge through a
 * handle, whereas rewarded video callbacks carry none and go to the bridge created last. Events
 * are raised inside the callback, so results are checked without running a frame. The native
 * table, the platform and the plugin client are shared state that the fixture resets around each
 * test.
 */
#include "AdsTestSupport.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/ads/KorvBannerView.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "sdk/ads/ios/BannerView.h"
#include "sdk/ads/ios/IOSAdsNative.h"
#include "sdk/ads/ios/InterstitialAd.h"
#include "sdk/ads/ios/IosAdsPlatform.h"
#include "sdk/ads/ios/KorvMobSDKVeltoPlugin.h"
#include "sdk/ads/ios/RewardVideoAd.h"

#include <thread>

namespace IosAdsTests {

using namespace KorvSDK;
using Native = Engine::Ios::NativeTable<iOS::IOSAdsNative>;

namespace {

class IosAdsTest : public ::testing::Test {
protected:
    // Empties the native table so that a test starts with no native functions, and selects the iOS
    // platform before any facade is created.
    void SetUp() override {
        Native::Reset();
        AdsPlatform::Set(iOS::IosAdsPlatform::Make());
    }
    void TearDown() override {
        Native::Reset();
        AdsPlatform::ResetForTesting();
        KorvMobSDKVeltoPluginClient::ResetForTesting();
    }
    // Joins before returning, so whatever the callback raised has finished and the test can read
    // the results without further waiting. An exception leaving the callback would end the
    // process.
    static void FromNative(const std::function<void()>& callback) { std::thread(callback).join(); }
};

} // namespace

TEST_F(IosAdsTest, BannerCallbacksRouteByHandleAndIgnoreGoneOrForeignOnes) {
    auto banner = KorvBannerView::Create("ban-1", AdSize::BANNER, 1, 2);
    auto other = KorvBannerView::Create("ban-2", AdSize::BANNER, 3, 4);
    // The facade exposes its client through a general type; the cast reaches the iOS bridge, which
    // owns the handle needed for the callbacks.
    auto* bridge = dynamic_cast<iOS::BannerView*>(banner->client().get());
    auto* otherBridge = dynamic_cast<iOS::BannerView*>(other->client().get());
    ASSERT_TRUE(bridge && otherBridge);
    // Copied while the bridge is alive, because the test uses the value again after the banner has
    // been destroyed.
    Engine::Ios::NativeHandle handle = bridge->client();
    Engine::Ios::NativeHandle otherHandle = otherBridge->client();

    std::vector<std::string> seen;
    std::mutex mutex;
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        seen.push_back(std::move(what));
    };
    banner->OnAdLoaded.Subscribe(
        [&](QuibBannerPtr b) { note("loaded " + b->getPlacementId() + " [" + b->getAdId() + "]"); });
    banner->OnAdError.Subscribe(
        [&](int code, std::string msg) { note("error " + std::to_string(code) + " " + msg); });
    banner->OnAdClick.Subscribe([&] { note("click"); });
    other->OnAdImpression.Subscribe([&] { note("other impression"); });

    auto rewardBridge = iOS::RewardVideoAd::Create();
    FromNative([&] {
        iOS::BannerView::OnBannerAdLoadedCallBack(handle, "ban-1");
        // A null message arrives as empty text, hence the expected "error 2002 " with nothing
        // after the space.
        iOS::BannerView::OnBannerAdErrorCallBack(handle, 2002, nullptr);
        iOS::BannerView::OnBannerAdClickCallBack(handle);
        iOS::BannerView::OnBannerAdImpressionCallBack(otherHandle);
        iOS::BannerView::OnBannerAdClickCallBack(rewardBridge->Handle()); // another kind of object
        // Zero matches no bridge. Together with the reward bridge's handle above it adds nothing:
        // six callbacks leave four entries.
        iOS::BannerView::OnBannerAdClickCallBack(0);
    });
    EXPECT_EQ(seen,
              (std::vector<std::string>{"loaded ban-1 []", "error 2002 ", "click", "other impression"}));

    seen.clear();
    banner.reset(); // facade and bridge gone
    // A late callback with the old handle finds no bridge and is dropped, so native code may still
    // fire after the banner is gone.
    FromNative([&] { iOS::BannerView::OnBannerAdClickCallBack(handle); });
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(Engine::Ios::HandleTable::Contains(handle)) << "the bridge released its handle";
}

TEST_F(IosAdsTest, ASecondRewardedVideoBridgeTakesOverAllCallbacks) {
    auto first = KorvRewardVideoAd::GetKorvRewardVideoAd();
    std::vector<std::string> seen;
    first->OnLoadSuccess.Subscribe([&](QuibVideoPtr video) {
        seen.push_back("first load " + video->getPlacementId() + "|" + video->getAdId() + "|" +
                       video->getTitle() + "|" + video->getVideoUrl());
    });
    first->OnRewardedVideoRewarded.Subscribe(
        [&](std::string amount) { seen.push_back("first rewarded " + amount); });
    FromNative([] {
        iOS::RewardVideoAd::OnLoadSuccessCallBack("rv-1");
        iOS::RewardVideoAd::OnRewardedVideoRewardedCallBack("3");
    });
    // The native side supplies the placement and nothing else, so the ad id, title and URL are
    // empty: "first load rv-1|||".
    EXPECT_EQ(seen, (std::vector<std::string>{"first load rv-1|||", "first rewarded 3"}));

    // Creating the second facade is enough to redirect the callbacks; no load is needed.
    auto second = KorvRewardVideoAd::GetKorvRewardVideoAd();
    second->OnRewardedVideoClose.Subscribe([&] { seen.push_back("second close"); });
    second->OnRewardedVideoRewarded.Subscribe(
        [&](std::string amount) { seen.push_back("second rewarded " + amount); });
    // Subscribed to prove its silence: if the first bridge still received callbacks, "first close"
    // would turn up in the list.
    first->OnRewardedVideoClose.Subscribe([&] { seen.push_back("first close"); });
    seen.clear();
    FromNative([] {
        iOS::RewardVideoAd::OnRewardedVideoRewardedCallBack("4");
        iOS::RewardVideoAd::OnRewardedVideoCloseCallBack();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"second rewarded 4", "second close"}));

    second.reset(); // the latest bridge is gone: callbacks go nowhere, not back to the first
    seen.clear();
    FromNative([] { iOS::RewardVideoAd::OnRewardedVideoCloseCallBack(); });
    EXPECT_TRUE(seen.empty());
}

TEST_F(IosAdsTest, InterstitialLoadSuccessCarriesTheAdId) {
    // Works on the bridge itself, without the facade. The text in the load callback is the ad id
    // here, whereas rewarded video passes the placement.
    auto bridge = iOS::InterstitialAd::Create();
    std::vector<std::string> seen;
    bridge->OnInterstitialLoadSuccess.Subscribe(
        [&](QuibInterstitialPtr ad) { seen.push_back(ad->getAdId()); });
    bridge->OnInterstitialError.Subscribe(
        [&](int code, std::string msg) { seen.push_back(std::to_string(code) + msg); });
    FromNative([] {
        iOS::InterstitialAd::OnInterstitialLoadSuccessCallBack("ad-9");
        iOS::InterstitialAd::OnInterstitialErrorCallBack(1, "x");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"ad-9", "1x"}));
}

TEST_F(IosAdsTest, WithoutTheNativeSdkQueriesAnswerFalseAndZero) {
    // No native functions are installed in this test, so the queries fall back to false and 0.
    auto banner =
        KorvBannerView::Create("ban", AdSize::BANNER, KorvBannerPosition::BANNER_POSITION_TOP_CENTER, 0, 0);
    EXPECT_FALSE(banner->IsBannerAdAvailable());
    EXPECT_EQ(banner->GetBannerYPosInPixel(), 0.0f);
    EXPECT_FALSE(KorvRewardVideoAd::GetKorvRewardVideoAd()->IsRewardVideoAvailable("rv"));
    // Nothing is compared for these two calls; they just have to return without a native function
    // behind them.
    banner->LoadAd();
    banner->ShowBannerAd();
}

namespace {
// Kept at namespace scope so that the lambdas in the native table, which capture nothing, can
// reach them. They outlive a single test, which is why the list is cleared at the start.
std::vector<std::string> nativeCalls;
void (*revenueEntry)(const char*) = nullptr;
} // namespace

TEST_F(IosAdsTest, NativeTableReceivesTheCallsAndRevenueJsonIsRead) {
    nativeCalls.clear();
    iOS::IOSAdsNative native;
    native.init = [](const char* token, const char* key) {
        nativeCalls.push_back(std::string("init ") + token + " " + key);
    };
    native.setTestMode = [](bool on) { nativeCalls.push_back(std::string("testMode ") + (on ? "1" : "0")); };
    // Stores the entry point instead of calling it, so the test can deliver reports later from
    // another thread.
    native.registerAdRevenueListener = [](void (*callback)(const char*)) { revenueEntry = callback; };
    native.isBannerAvailable = [](Engine::Ios::NativeHandle) { return true; };
    native.bannerYPosInPixel = [](Engine::Ios::NativeHandle) { return 88.5f; };
    native.loadFixedBanner = [](Engine::Ios::NativeHandle) { nativeCalls.push_back("loadFixed"); };
    Native::Install(native);

    // The Android pair comes first and the iOS pair second; Init has to forward the second one,
    // recorded as "init tok-i key-i".
    KorvConfig config{"tok-a", "key-a", "tok-i", "key-i"};
    iOS::KorvMobSDKVeltoPlugin plugin;
    plugin.Init(config);
    plugin.SetTestMode();
    KorvAdRevenueEntityPtr got;
    plugin.RegisterAdRevenueListener([&](KorvAdRevenueEntityPtr revenue) { got = revenue; });
    ASSERT_NE(revenueEntry, nullptr);
    FromNative([] {
        revenueEntry(
            R"({"adId":"a","placementId":"p","source":"s","adNetwork":"n","sourceId":"si",)"
            R"("adNetworkUnitId":"u","adFormat":"f","precisionType":"pt","currency":"EUR","revenue":1.5})");
    });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->getAdId(), "a");
    EXPECT_EQ(got->ToString(), "[KorvAdRevenueEntity ] placementId:p,source:s,adNetwork:n,sourceId:si,"
                               "adNetworkUnitId:u,adFormat:f,precisionType:pt,currency:EUR,revenue:1.5");
    // Cleared first, because the earlier record would otherwise still be there and hide whether
    // the broken text produced one.
    got.reset();
    FromNative([] { revenueEntry("{broken"); });
    EXPECT_FALSE(got) << "an unreadable report is dropped";

    auto placed = KorvBannerView::Create("ban", AdSize::BANNER, 1, 1);
    auto fixed =
        KorvBannerView::Create("ban", AdSize::BANNER, KorvBannerPosition::BANNER_POSITION_TOP_CENTER, 0, 0);
    // A banner placed by coordinates does not reach the native fixed load, while the one given a
    // named position does, so two calls leave a single "loadFixed".
    placed->LoadFixedBannerAd();
    fixed->LoadFixedBannerAd();
    EXPECT_TRUE(fixed->IsBannerAdAvailable());
    EXPECT_EQ(fixed->GetBannerYPosInPixel(), 88.5f);
    EXPECT_EQ(nativeCalls, (std::vector<std::string>{"init tok-i key-i", "testMode 1", "loadFixed"}));
}

} // namespace IosAdsTests
