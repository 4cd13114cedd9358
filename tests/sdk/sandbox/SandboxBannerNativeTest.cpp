/*
 * Checks banners and native adverts on the sandbox platform: the events they raise, where their
 * views land and when those views leave the scene. A test installs settings, creates a facade,
 * subscribes, loads it, lets the delay pass in frames and then shows, taps and hides it. World
 * rectangles have y pointing up, so the checks turn them into distances from the top of the
 * 1920-high layout. Both tests that need a second configuration install the platform again before
 * they create the next facade.
 */
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/KorvBannerPosition.h"
#include "sdk/ads/KorvBannerView.h"
#include "sdk/ads/KorvMobiTemplate.h"
#include "sdk/ads/KorvNativeAd.h"
#include "sdk/ads/QuibStatus.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "sdk/ads/sandbox/SandboxBannerAd.h"
#include "sdk/ads/sandbox/SandboxNativeAd.h"
#include "tests/sdk/sandbox/SandboxTestSupport.h"

#include <string>
#include <vector>

namespace SandboxTest {
namespace {

using KorvSDK::AdSize;
using KorvSDK::KorvBannerPosition;
using KorvSDK::KorvBannerView;
using KorvSDK::KorvNativeAd;
using KorvSDK::QuibStatus;
using KorvSDK::Sandbox::SandboxAdSettings;
using KorvSDK::Sandbox::SandboxAdsPlatform;
using ::testing::ElementsAre;

class SandboxBannerNativeTest : public SandboxFixture {
protected:
    // The extra text follows load_seconds inside the [ads.sandbox] table, so it has to be bare key
    // lines. It can be called again in one test to change the settings for facades created
    // afterwards.
    void Install(const std::string& extra = "") {
        SandboxAdsPlatform::Install(
            SandboxAdSettings::FromSettings(SettingsFrom("[ads.sandbox]\nload_seconds = 0.5\n" + extra)));
    }

    std::shared_ptr<KorvBannerView> Banner(int position, int offsetY = 0) {
        auto banner = KorvBannerView::Create("banner-unit", AdSize::BANNER, position, 0, offsetY);
        // EXPECT is used because GoogleTest's fatal ASSERT needs a function that returns void, and
        // this one returns the banner.
        EXPECT_NE(std::dynamic_pointer_cast<KorvSDK::Sandbox::SandboxBannerAd>(banner->client()), nullptr);
        banner->OnAdLoaded.Subscribe([this](KorvSDK::QuibBannerPtr loaded) {
            events.push_back("loaded:" + loaded->getPlacementId());
        });
        banner->OnAdImpression.Subscribe([this] { events.push_back("impression"); });
        banner->OnAdClick.Subscribe([this] { events.push_back("click"); });
        banner->OnAdError.Subscribe(
            [this](int code, std::string) { events.push_back("error:" + std::to_string(code)); });
        return banner;
    }

    // Shared by the banners and native adverts a test creates, so loops clear it at the start of
    // each round.
    std::vector<std::string> events;
};

TEST_F(SandboxBannerNativeTest, ABannerLoadsAfterTheDelayShowsWhereAskedAnswersTapsAndHides) {
    Install();
    struct Case {
        const char* name;
        int position;
        int offsetY;
        float top; // the banner's top edge in interface units from the top of the 1920-high layout
    };
    // The expected top edge follows from a banner 150 units high: at the bottom it starts at 1920
    // - 150 = 1770, and an offset of 30 moves the top one down by 30.
    const Case cases[] = {
        {"top centre", KorvBannerPosition::BANNER_POSITION_TOP_CENTER, 0, 0},
        {"top centre, lowered", KorvBannerPosition::BANNER_POSITION_TOP_CENTER, 30, 30},
        {"bottom centre", KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER, 0, 1920 - 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto banner = Banner(c.position, c.offsetY);
        banner->ShowBannerAd(); // nothing loaded yet
        banner->LoadAd();
        // 20 frames are about 0.33 s, short of the 0.5 s delay; the next 20 bring it to about 0.67
        // s.
        Frames(20);
        EXPECT_FALSE(banner->IsBannerAdAvailable());
        Frames(20);
        ASSERT_TRUE(banner->IsBannerAdAvailable());
        banner->ShowBannerAd();
        banner->ShowBannerAd(); // already up: no second banner, no second impression
        Frames(2);
        Engine::SceneObject* view = driver->Find("SandboxBanner/Banner");
        ASSERT_NE(view, nullptr);
        // The upper edge is y plus height, counted from the bottom. For the lowered case that is
        // 1740 + 150 = 1890, and 1920 - 1890 gives the expected 30.
        const Engine::Rect rect = view->GetRectTransform().WorldRect();
        // Canvas units of the 1080x1920 layout, y up.
        EXPECT_NEAR(1920 - (rect.y + rect.height), c.top, 1);
        EXPECT_NEAR(rect.width, 960, 1);
        // The facade must report the same top edge that the scene shows.
        EXPECT_FLOAT_EQ(banner->GetBannerYPosInPixel(), c.top);
        EXPECT_TRUE(driver->Tap("SandboxBanner/Banner"));
        banner->HideAd();
        Frames(2);
        EXPECT_EQ(driver->Find("SandboxBanner/Banner"), nullptr);
        // A hidden banner reports 0, the same value as one at the very top, so only the other two
        // cases show that hiding resets it.
        EXPECT_EQ(banner->GetBannerYPosInPixel(), 0);
        // The error comes from the show before the load. There is one impression although
        // ShowBannerAd was called twice with an advert loaded.
        EXPECT_THAT(events,
                    ElementsAre("error:" + std::to_string(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE),
                                "loaded:banner-unit", "impression", "click"));
    }
}

TEST_F(SandboxBannerNativeTest, AFailingLoadIsAnErrorAndABannerGoesWithItsFacade) {
    Install("fail_load = true\n");
    auto banner = Banner(KorvBannerPosition::BANNER_POSITION_TOP_CENTER);
    banner->LoadAd();
    Frames(40);
    EXPECT_FALSE(banner->IsBannerAdAvailable());
    // A banner has no separate load-failure event here: the failed load reaches OnAdError, and
    // nothing is reported as loaded.
    EXPECT_THAT(events, ElementsAre("error:" + std::to_string(QuibStatus::STATUS_GET_AD_FAILED)));

    Install();
    auto shown = Banner(KorvBannerPosition::BANNER_POSITION_BOTTOM_CENTER);
    shown->LoadAd();
    Frames(40);
    shown->ShowBannerAd();
    Frames(1);
    ASSERT_NE(driver->Find("SandboxBanner/Banner"), nullptr);
    // This is the test's only handle to the facade. HideAd is not called, so the view has to
    // disappear through the release of the facade alone.
    shown.reset();
    Frames(2);
    EXPECT_EQ(driver->Find("SandboxBanner/Banner"), nullptr);
}

TEST_F(SandboxBannerNativeTest, ANativeAdvertFinishesItsRequestWithContentOrAFailureAndShowsAsACard) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failing" : "loading");
        Install(fail ? "fail_load = true\n" : "");
        events.clear();
        // The three numbers come back in the checks below as the left edge (60), the distance from
        // the top (300) and the width (900).
        auto native = KorvNativeAd::Create("native-unit", KorvSDK::KorvMobiTemplate::FEED, 60, 300, 900);
        ASSERT_NE(std::dynamic_pointer_cast<KorvSDK::Sandbox::SandboxNativeAd>(native->client()), nullptr);
        // One event ends the request either way: code 0 with content, or a failure code with null
        // content. That is why the title is read only after a null check.
        native->OnRequestFinish.Subscribe(
            [this](KorvSDK::KorvEventPtr result, KorvSDK::QuibNativePtr content) {
                events.push_back("finish:" + std::to_string(result->getCode()) + ":" +
                                 (content ? content->getTitle() : "none"));
            });
        native->OnTemplateImpression.Subscribe([this] { events.push_back("impression"); });
        native->OnTemplateClick.Subscribe([this] { events.push_back("click"); });
        native->OnTemplateError.Subscribe(
            [this](int code, std::string) { events.push_back("error:" + std::to_string(code)); });
        native->LoadNativeAd();
        Frames(40);
        // The advert is shown even after a failed load, to check that this raises an error and
        // puts no card into the scene.
        native->ShowNativeAd();
        Frames(2);
        if (fail) {
            EXPECT_EQ(driver->Find("SandboxNative/Native"), nullptr);
            EXPECT_THAT(
                events,
                ElementsAre("finish:" + std::to_string(QuibStatus::STATUS_GET_AD_FAILED) + ":none",
                            "error:" + std::to_string(QuibStatus::STATUS_AD_PLACEMENT_NOT_AVAILABLE)));
            continue;
        }
        Engine::SceneObject* card = driver->Find("SandboxNative/Native");
        ASSERT_NE(card, nullptr);
        const Engine::Rect rect = card->GetRectTransform().WorldRect();
        EXPECT_NEAR(rect.x, 60, 1);
        // Only the top edge is pinned, through y plus height; the card's height itself is left
        // open.
        EXPECT_NEAR(1920 - (rect.y + rect.height), 300, 1);
        EXPECT_NEAR(rect.width, 900, 1);
        EXPECT_TRUE(driver->Tap("SandboxNative/Native"));
        native->HideNativeAd();
        Frames(2);
        EXPECT_EQ(driver->Find("SandboxNative/Native"), nullptr);
        EXPECT_THAT(events, ElementsAre(std::string("finish:0:") + KorvSDK::Sandbox::SandboxNativeAd::kTitle,
                                        "impression", "click"));
    }
}

} // namespace
} // namespace SandboxTest
