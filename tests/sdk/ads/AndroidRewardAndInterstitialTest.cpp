/*
 * Checks which ad events wait for the main thread and which are raised at once, and which facade
 * receives them. A facade call first hands Java a listener through a set-context call; the test
 * takes that proxy from the recording, fires its methods on another thread and watches the
 * facade's events. Posted events appear after Frame(), the others before the firing call returns.
 * A proxy exists only once a facade call has been made, so the tests make one before they look it
 * up.
 */
#include "AdsTestSupport.h"
#include "sdk/ads/KorvInterstitialAd.h"
#include "sdk/ads/KorvRewardVideoAd.h"

#include <thread>

namespace AdsTest::AndroidRewardAndInterstitialTests {

using KorvSDK::KorvInterstitialAd;
using KorvSDK::KorvRewardVideoAd;

namespace {

// One listener method, what it is called with, and whether the event must wait for the main thread.
struct Delivery {
    std::string method;
    JavaArgs args;
    bool posted;
};

class AndroidRewardAndInterstitialTest : public AndroidAdsFixture {
protected:
    // Counts raises of each facade event and checks the thread they ran on.
    struct Seen {
        // Guards both lists, since Add runs on the firing thread for immediate events and on the
        // test's thread for posted ones. One lock covers both pushes, so the same index in events
        // and threads describes the same event.
        std::mutex mutex;
        std::vector<std::string> events;
        std::vector<std::thread::id> threads;
        void Add(std::string name) {
            std::lock_guard lock(mutex);
            events.push_back(std::move(name));
            threads.push_back(std::this_thread::get_id());
        }
        size_t Count() {
            std::lock_guard lock(mutex);
            return events.size();
        }
    };

    // Fires one listener method and checks when and where its event is raised. The matching facade
    // event needs a subscriber that calls seen.Add exactly once, or the count will not match. A
    // failed ASSERT leaves this helper but not the calling test, which goes on to its next row.
    void ExpectDelivery(const Engine::Android::JavaProxyRef& proxy, const Delivery& d, Seen& seen) {
        // Counts are compared with this baseline, so one Seen can serve a whole table: for the
        // third row it is 2, and the event must bring it to 3.
        size_t before = seen.Count();
        RecordingJavaRuntime::InvokeOnOtherThread(proxy, d.method, d.args);
        if (d.posted) {
            EXPECT_EQ(seen.Count(), before) << d.method << " must wait for the main thread";
            Frame();
            ASSERT_EQ(seen.Count(), before + 1) << d.method;
            // The last thread is read without the lock, which works because the event has already
            // been raised by this point.
            EXPECT_EQ(seen.threads.back(), std::this_thread::get_id()) << d.method;
        } else {
            ASSERT_EQ(seen.Count(), before + 1) << d.method << " is raised at once";
            EXPECT_NE(seen.threads.back(), std::this_thread::get_id()) << d.method;
        }
    }
};

} // namespace

TEST_F(AndroidRewardAndInterstitialTest, RewardedVideoCallsSetTheContextThenTheHandler) {
    auto ad = KorvRewardVideoAd::GetKorvRewardVideoAd();
    // Clears anything recorded while the facade was created, so that the count of six covers the
    // three calls below.
    runtime->ClearCalls();
    ad->LoadRewardVideo("rv-1");
    EXPECT_TRUE(ad->IsRewardVideoAvailable("rv-1"));
    ad->ShowRewardVideo("rv-1");
    std::vector<JavaCall> calls = runtime->Calls();
    ASSERT_EQ(calls.size(), 6u);
    // Walks the calls in pairs: indexes 0, 2 and 4 set the context on the plugin object, while 1,
    // 3 and 5 go to the separate reward handler with the placement. The context has to come first
    // so that the listener is in place before the handler acts.
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_EQ(calls[i].method, "setRewardVideoContext");
        EXPECT_EQ(calls[i].objectId, plugin->Id());
        EXPECT_EQ(calls[i].args[0].AsProxy()->InterfaceName(),
                  "com.korvmobi.korvmobiveltoplugin.KorvRewardVideoAdListener");
        EXPECT_EQ(calls[i + 1].objectId, rewardHandler->Id());
        EXPECT_EQ(calls[i + 1].args, JavaArgs{"rv-1"});
    }
    EXPECT_EQ(calls[1].method, "loadRewardVideo");
    EXPECT_EQ(calls[3].method, "isRewardVideoAvailable");
    EXPECT_EQ(calls[5].method, "showRewardVideo");
}

TEST_F(AndroidRewardAndInterstitialTest, RewardedVideoPostsLoadCloseRewardAndErrorButNotPlaybackProgress) {
    auto ad = KorvRewardVideoAd::GetKorvRewardVideoAd();
    Seen seen;
    ad->OnLoadSuccess.Subscribe([&](KorvSDK::QuibVideoPtr video) {
        EXPECT_TRUE(video);
        // EXPECT_TRUE does not end the callback, so this check keeps a null record from being
        // dereferenced. The event is still added below, which keeps the count right for
        // ExpectDelivery.
        if (video) {
            EXPECT_EQ(video->getPlacementId(), "rv-1");
            EXPECT_EQ(video->getLocalCacheUrl(), "/cache/v.mp4");
            EXPECT_EQ(video->getVideoTime(), "30");
        }
        seen.Add("load");
    });
    ad->OnLoadFailed.Subscribe([&](int code, std::string msg) {
        EXPECT_EQ(code, 2005);
        EXPECT_EQ(msg, "no fill");
        seen.Add("failed");
    });
    ad->OnRewardedVideoStart.Subscribe([&] { seen.Add("start"); });
    ad->OnRewardedVideoPlaying.Subscribe([&] { seen.Add("playing"); });
    ad->OnRewardedVideoClose.Subscribe([&] { seen.Add("close"); });
    ad->OnRewardedVideoFinish.Subscribe([&] { seen.Add("finish"); });
    ad->OnRewardedVideoClick.Subscribe([&] { seen.Add("click"); });
    ad->OnRewardedVideoRewarded.Subscribe([&](std::string amount) {
        EXPECT_EQ(amount, "5");
        seen.Add("rewarded");
    });
    ad->OnRewardedVideoError.Subscribe([&](int code, std::string) {
        EXPECT_EQ(code, 2006);
        seen.Add("error");
    });
    // The load is made for its side effect: it records the context call from which the listener
    // proxy is taken.
    ad->LoadRewardVideo("rv-1");
    auto proxy = runtime->ProxyArgOfLast("setRewardVideoContext", 0);
    // Sizes and times are strings here, such as "30" for getVideoTime. The full set of getters is
    // supplied although the subscriber checks three values, because an object lacking them yields
    // no record, as the last test in this namespace shows.
    auto video = Entity("com.quibmobi.sdk.export.entity.QuibVideo", {{"getAdId", "ad"},
                                                                     {"getPlacementId", "rv-1"},
                                                                     {"getLocalCacheUrl", "/cache/v.mp4"},
                                                                     {"getTitle", "t"},
                                                                     {"getIconImg", "i"},
                                                                     {"getIconWidth", "10"},
                                                                     {"getIconHeight", "20"},
                                                                     {"getLinkUrl", "l"},
                                                                     {"getVideoTime", "30"},
                                                                     {"getVideoWidth", "640"},
                                                                     {"getVideoHeight", "360"},
                                                                     {"getVideoUrl", "u"}});
    // The third column is the expected threading: loading, reward, close and errors are posted,
    // while start, playing, finish and click are immediate. Error codes are written as
    // std::int32_t to fix the type of the Java value.
    const std::vector<Delivery> table = {
        {"onLoadSuccess", {video}, true},
        {"onLoadFailed", {std::int32_t{2005}, "no fill"}, true},
        {"onRewardedVideoStart", {}, false},
        {"onRewardedVideoPlaying", {}, false},
        {"onRewardedVideoFinish", {}, false},
        {"onRewardedVideoClick", {}, false},
        {"onRewardedVideoRewarded", {"5"}, true},
        {"onRewardedVideoClose", {}, true},
        {"onRewardedVideoError", {std::int32_t{2006}, "play"}, true},
    };
    for (const Delivery& d : table) {
        ExpectDelivery(proxy, d, seen);
    }
    // The order matches the table because ExpectDelivery runs a frame for a posted row before the
    // next one is fired.
    EXPECT_EQ(seen.events, (std::vector<std::string>{"load", "failed", "start", "playing", "finish", "click",
                                                     "rewarded", "close", "error"}));
}

TEST_F(AndroidRewardAndInterstitialTest, CallbacksReachTheFacadeThatMadeTheLatestCall) {
    auto first = KorvRewardVideoAd::GetKorvRewardVideoAd();
    auto second = KorvRewardVideoAd::GetKorvRewardVideoAd();
    int firstClosed = 0, secondClosed = 0;
    first->OnRewardedVideoClose.Subscribe([&] { ++firstClosed; });
    second->OnRewardedVideoClose.Subscribe([&] { ++secondClosed; });

    // Looks the proxy up again at each use, since every facade call in this test sends a new
    // context and an older proxy may belong to the other facade.
    auto current = [&] { return runtime->ProxyArgOfLast("setRewardVideoContext", 0); };
    first->LoadRewardVideo("a");
    // A mere availability query is enough to take over the callbacks, so the close below reaches
    // second although first did the loading.
    second->IsRewardVideoAvailable("a");
    RecordingJavaRuntime::InvokeOnOtherThread(current(), "onRewardedVideoClose");
    Frame();
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(secondClosed, 1);

    // Showing through first takes the callbacks back: its count goes from 0 to 1, while second
    // stays at 1.
    first->ShowRewardVideo("a");
    RecordingJavaRuntime::InvokeOnOtherThread(current(), "onRewardedVideoClose");
    Frame();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 1);

    // A facade dropped while its callback waits in the queue gets nothing and breaks nothing.
    RecordingJavaRuntime::InvokeOnOtherThread(current(), "onRewardedVideoClose");
    first.reset();
    Frame();
    // The count stays at 1, so the event of the dropped facade is not handed on to the one still
    // alive.
    EXPECT_EQ(secondClosed, 1);
}

TEST_F(AndroidRewardAndInterstitialTest, InterstitialPostsAllButImpressionAndClick) {
    auto ad = KorvInterstitialAd::GetKorvInterstitialAd();
    Seen seen;
    ad->OnInterstitialLoadSuccess.Subscribe([&](KorvSDK::QuibInterstitialPtr i) {
        // The null test comes first, so a missing record fails the check instead of crashing it.
        EXPECT_TRUE(i && i->getAdId() == "ad-7");
        seen.Add("load");
    });
    ad->OnInterstitialLoadFailed.Subscribe([&](int, std::string) { seen.Add("failed"); });
    ad->OnInterstitialImpression.Subscribe([&] { seen.Add("impression"); });
    ad->OnInterstitialClick.Subscribe([&] { seen.Add("click"); });
    ad->OnInterstitialClose.Subscribe([&] { seen.Add("close"); });
    ad->OnInterstitialError.Subscribe([&](int, std::string) { seen.Add("error"); });

    runtime->ClearCalls();
    ad->LoadInterstitial("in-1");
    EXPECT_TRUE(ad->IsInterstitialAvailable("in-1"));
    ad->ShowInterstitial("in-1");
    ad->DestroyInterstitial("in-1");
    // Four facade calls give six Java calls: load, query and show each send a context first, while
    // DestroyInterstitial sends nothing at all.
    EXPECT_EQ(
        runtime->MethodNames(),
        (std::vector<std::string>{"setInterstitialContext", "loadInterstitial", "setInterstitialContext",
                                  "isInterstitialAvailable", "setInterstitialContext", "showInterstitial"}));
    auto proxy = runtime->ProxyArgOfLast("setInterstitialContext", 0);
    // One getter is enough here, because the load subscriber checks nothing but the ad id.
    auto entity = Entity("com.quibmobi.sdk.export.entity.QuibInterstitial", {{"getAdId", "ad-7"}});
    for (const Delivery& d : std::vector<Delivery>{{"onInterstitialLoadSuccess", {entity}, true},
                                                   {"onInterstitialLoadFailed", {std::int32_t{1}, "x"}, true},
                                                   {"onInterstitialImpression", {}, false},
                                                   {"onInterstitialClick", {}, false},
                                                   {"onInterstitialClose", {}, true},
                                                   {"onInterstitialError", {std::int32_t{2}, "y"}, true}}) {
        ExpectDelivery(proxy, d, seen);
    }
}

TEST_F(AndroidRewardAndInterstitialTest, EventsOfAMissingEntityCarryNoRecord) {
    auto ad = KorvRewardVideoAd::GetKorvRewardVideoAd();
    std::vector<KorvSDK::QuibVideoPtr> loaded;
    ad->OnLoadSuccess.Subscribe([&](KorvSDK::QuibVideoPtr video) { loaded.push_back(video); });
    ad->LoadRewardVideo("a");
    auto proxy = runtime->ProxyArgOfLast("setRewardVideoContext", 0);
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onLoadSuccess", {JavaValue()});
    // an object without the getters: conversion fails, the event still arrives without a record
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onLoadSuccess",
                                              {runtime->CreateObject("com.example.Odd")});
    // A single frame delivers both queued events.
    Frame();
    // Ends the test on a wrong count before the two elements are indexed.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], nullptr);
    EXPECT_EQ(loaded[1], nullptr);
}

} // namespace AdsTest::AndroidRewardAndInterstitialTests
