#include "AdsTestSupport.h"
#include "sdk/ads/KorvBannerView.h"
#include "sdk/ads/KorvNativeAd.h"

#include <thread>

namespace AdsTest::AndroidBannerAndNativeTests {

using KorvSDK::AdSize;
using KorvSDK::KorvBannerPosition;
using KorvSDK::KorvBannerView;
using KorvSDK::KorvNativeAd;

namespace {

class AndroidBannerAndNativeTest : public AndroidAdsFixture {};

JavaValue Ask(const Engine::Android::JavaProxyRef& proxy, const std::string& getter) {
    return RecordingJavaRuntime::InvokeOnOtherThread(proxy, getter);
}

} // namespace

TEST_F(AndroidBannerAndNativeTest, BannerPlacedByXAndYIgnoresTheFixedLoad) {
    auto placed = KorvBannerView::Create("ban-1", AdSize::BANNER, 10, 20);
    auto fixed = KorvBannerView::Create("ban-2", AdSize::SMART_BANNER,
                                        KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER, 5, 6);
    KorvSDK::Android::KorvMobSDKVeltoPlugin::Instance();
    runtime->ClearCalls();
    placed->LoadFixedBannerAd();
    EXPECT_TRUE(runtime->Calls().empty());
    fixed->LoadFixedBannerAd();
    ASSERT_EQ(runtime->CallsTo("loadFixedBannerAd").size(), 1u);

    auto proxy = runtime->ProxyArgOfLast("loadFixedBannerAd", 0);
    EXPECT_EQ(proxy->InterfaceName(), "com.korvmobi.korvmobiveltoplugin.KorvAdBannerListener");
    EXPECT_EQ(Ask(proxy, "getBannerID"), JavaValue("ban-2"));
    EXPECT_EQ(Ask(proxy, "getFixedPos"), JavaValue(std::int32_t{2}));
    EXPECT_EQ(Ask(proxy, "getOffsetX"), JavaValue(std::int32_t{5}));
    EXPECT_EQ(Ask(proxy, "getOffsetY"), JavaValue(std::int32_t{6}));
    EXPECT_EQ(Ask(proxy, "getSizeWidth"), JavaValue(std::int32_t{-2}));
    EXPECT_EQ(Ask(proxy, "getSizeHeight"), JavaValue(std::int32_t{-1}));

    placed->LoadAd();
    auto placedProxy = runtime->ProxyArgOfLast("loadBannerAd", 0);
    EXPECT_EQ(Ask(placedProxy, "getFixedPos"), JavaValue(std::int32_t{-1}));
    EXPECT_EQ(Ask(placedProxy, "getPoX"), JavaValue(std::int32_t{10}));
    EXPECT_EQ(Ask(placedProxy, "getPoY"), JavaValue(std::int32_t{20}));
}

TEST_F(AndroidBannerAndNativeTest, BannerOperationsAndPostedCallbacks) {
    auto banner = KorvBannerView::Create("ban-1", AdSize::MEDIUM_RECTANGLE_BANNER, 0, 0);
    KorvSDK::Android::KorvMobSDKVeltoPlugin::Instance(); // fetched on first use
    runtime->ClearCalls();
    banner->LoadAd();
    banner->LoadCachedBannerAd();
    EXPECT_TRUE(banner->IsBannerAdAvailable());
    banner->ShowBannerAd();
    banner->HideAd();
    EXPECT_EQ(banner->GetBannerYPosInPixel(), 0.0f);
    banner->AddTestAreaAtBottom();
    EXPECT_EQ(runtime->MethodNames(),
              (std::vector<std::string>{"loadBannerAd", "loadCachedBannerAd", "isBannerAdAvailable",
                                        "showBannerAd", "hideBannerAd"}));
    EXPECT_EQ(runtime->LastCallTo("isBannerAdAvailable")->args, JavaArgs{"ban-1"});
    EXPECT_EQ(runtime->LastCallTo("hideBannerAd")->args, JavaArgs{"ban-1"});

    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    auto note = [&](std::string what) {
        seen.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    };
    banner->OnAdLoaded.Subscribe(
        [&](KorvSDK::QuibBannerPtr b) { note("loaded " + (b ? b->getPlacementId() : "-")); });
    banner->OnAdError.Subscribe(
        [&](int code, std::string msg) { note("error " + std::to_string(code) + " " + msg); });
    banner->OnAdImpression.Subscribe([&] { note("impression"); });
    banner->OnAdClick.Subscribe([&] { note("click"); });
    auto proxy = runtime->ProxyArgOfLast("showBannerAd", 0);
    auto entity =
        Entity("com.quibmobi.sdk.export.entity.QuibBanner", {{"getPlacementId", "ban-1"}, {"getAdId", "a"}});
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onAdLoaded", {entity});
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onAdError", {std::int32_t{2002}, "none"});
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onAdImpression");
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onAdClick");
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded ban-1", "error 2002 none", "impression", "click"}));
    for (auto id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(AndroidBannerAndNativeTest, NativeShowNeedsAFinishedRequestWithCodeZero) {
    runtime->DefineConstructor("com.quibmobi.sdk.export.entity.QuibNative");
    for (const char* setter :
         {"setDesc", "setRating", "setIconUrl", "setPlacementId", "setTitle", "setImageUrl", "setLinkUrl"}) {
        runtime->DefineMethod("com.quibmobi.sdk.export.entity.QuibNative", setter);
    }
    auto ad = KorvNativeAd::Create("nat-1", KorvSDK::KorvMobiTemplate::FEED, 1, 2, 300);
    ad->LoadNativeAd();
    auto proxy = runtime->ProxyArgOfLast("loadNative", 0);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(Ask(proxy, "getNativeID"), JavaValue("nat-1"));
    EXPECT_EQ(Ask(proxy, "getKorvMobiTemplate"), JavaValue(std::int32_t{2}));
    EXPECT_EQ(Ask(proxy, "getSizeWidth"), JavaValue(std::int32_t{300}));

    ad->ShowNativeAd();
    EXPECT_TRUE(runtime->CallsTo("showNative").empty()) << "no finished request yet";

    auto finish = [&](std::int32_t code) {
        auto event = Entity("com.korvmobi.korvmobiveltoplugin.KorvEvent",
                            {{"getAdId", "e"}, {"getCode", code}, {"getMessage", "m"}});
        auto native = Entity("com.quibmobi.sdk.export.entity.QuibNativeResult", {{"getAdId", "n"},
                                                                                 {"getDesc", "desc"},
                                                                                 {"getIconUrl", "icon"},
                                                                                 {"getLinkUrl", "link"},
                                                                                 {"getImageUrl", "img"},
                                                                                 {"getPlacementId", "nat-1"},
                                                                                 {"getRating", 4.5f},
                                                                                 {"getTitle", "title"}});
        RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onRequestFinish", {event, native});
    };
    std::vector<std::int32_t> finished;
    ad->OnRequestFinish.Subscribe([&](KorvSDK::KorvEventPtr e, KorvSDK::QuibNativePtr n) {
        finished.push_back(e->getCode());
        EXPECT_EQ(n->getRating(), 4.5f);
        EXPECT_EQ(n->ToString(), "[QuibNative] placementId:nat-1,title:title,imageUrl:img,linkUrl:link");
    });
    finish(2005);
    Frame();
    ad->ShowNativeAd();
    EXPECT_TRUE(runtime->CallsTo("showNative").empty()) << "the last request failed";

    finish(0);
    Frame();
    EXPECT_EQ(finished, (std::vector<std::int32_t>{2005, 0}));
    runtime->ClearCalls();
    ad->ShowNativeAd();
    auto show = runtime->LastCallTo("showNative");
    ASSERT_TRUE(show);
    ASSERT_EQ(show->args.size(), 2u);
    EXPECT_EQ(show->args[0].AsProxy()->InterfaceName(),
              "com.korvmobi.korvmobiveltoplugin.KorvAdNativeListener");
    auto copy = show->args[1].AsObject();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->ClassName(), "com.quibmobi.sdk.export.entity.QuibNative");
    std::vector<std::string> setters;
    for (const JavaCall& call : runtime->Calls()) {
        if (call.objectId == copy->Id()) {
            const std::string prefix = call.className + "#" + std::to_string(call.objectId) + ".";
            setters.push_back(call.ToString().substr(prefix.size()));
        }
    }
    EXPECT_EQ(setters,
              (std::vector<std::string>{"setDesc(\"desc\")", "setRating(4.5f)", "setIconUrl(\"icon\")",
                                        "setPlacementId(\"nat-1\")", "setTitle(\"title\")",
                                        "setImageUrl(\"img\")", "setLinkUrl(\"link\")"}));
}

TEST_F(AndroidBannerAndNativeTest, NativeHideNeedsAUnitId) {
    KorvNativeAd::Create("", KorvSDK::KorvMobiTemplate::ICON, 0, 0, 0)->HideNativeAd();
    EXPECT_TRUE(runtime->CallsTo("hideNative").empty());
    KorvNativeAd::Create("nat-2", KorvSDK::KorvMobiTemplate::ICON, 0, 0, 0)->HideNativeAd();
    EXPECT_EQ(runtime->LastCallTo("hideNative")->args, JavaArgs{"nat-2"});
}

} // namespace AdsTest::AndroidBannerAndNativeTests
