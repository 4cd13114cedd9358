/*
 * Drives the shared ads client and its facades against a recorded Java runtime: a test makes a
 * native call, reads what reached Java, then fires the captured listener proxy from another thread
 * to send data back. Revenue callbacks run at once on that thread, while cache-wait callbacks stay
 * queued until Frame(). The client's inited and debug flags, the installed runtime and the assets
 * root outlive a single call, so a test that needs another starting state sets it up before it
 * fetches the client.
 */
#include "AdsTestSupport.h"
#include "engine/platform/Assets.h"
#include "sdk/ads/KorvRewardVideoAd.h"
#include "sdk/ads/KorvTestSuite.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

namespace AdsTest::AndroidPluginTests {

using KorvSDK::KorvMobSDKVeltoPluginClient;

namespace {

class AndroidPluginTest : public AndroidAdsFixture {
protected:
    // Detaches the assets root before deleting the directory behind it, and leaves the base
    // teardown for last. The root member stays empty unless UseSettings ran, so the guard keeps
    // remove_all away from an empty path.
    void TearDown() override {
        Engine::Assets::SetRootForTesting({});
        if (!root.empty()) {
            std::filesystem::remove_all(root);
        }
        AndroidAdsFixture::TearDown();
    }
    // Must run before the Init that reads the settings. The directory name carries the process id,
    // so test processes running side by side do not overwrite each other's file.
    void UseSettings(const std::string& toml) {
        root = std::filesystem::temp_directory_path() / ("kc_ads_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "config");
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the assets root is switched to the directory.
        std::ofstream(root / "config" / "sdk.toml") << toml;
        Engine::Assets::SetRootForTesting(root);
    }
    // Empty until UseSettings runs; TearDown takes a non-empty value as the directory to delete.
    std::filesystem::path root;
};

} // namespace

TEST_F(AndroidPluginTest, InitPassesTheAndroidPairFromSettingsAndStartsTheQueue) {
    // Both platform pairs are present with different values, so picking the wrong one would show
    // up as tok-i and key-i in the recorded arguments.
    UseSettings("[ads]\nkorvmobiApiToken_droid = \"tok-a\"\nkorvmobiAppKey_droid = \"key-a\"\n"
                "korvmobiApiToken_iOS = \"tok-i\"\nkorvmobiAppKey_iOS = \"key-i\"\n");
    Engine::Application::ResetForTesting(); // no SDK queue yet
    LogCapture log;
    auto& client = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    EXPECT_FALSE(client.inited);
    client.Init();
    EXPECT_TRUE(client.inited);
    EXPECT_TRUE(KorvSDK::ThreadUtil::IsInitialized());
    auto init = runtime->LastCallTo("init");
    // Stops the test here if nothing was recorded, because the next check dereferences the result.
    ASSERT_TRUE(init);
    EXPECT_EQ(init->args, (JavaArgs{"tok-a", "key-a"}));
    EXPECT_TRUE(log.HasLine("KorvMobiVeltoPlugin Version :20230417")) << "written even with debug off";
    EXPECT_FALSE(log.Contains("tok-a")) << "the token is never logged";
    EXPECT_FALSE(log.Contains("[Velto_KorvMobiSDK]"));

    // Explicit arguments replace the pair from the settings, and the inited flag set by the first
    // call does not hold this one back.
    client.Init("tok-b", "key-b");
    EXPECT_EQ(runtime->CallsTo("init").size(), 2u) << "initialising twice forwards twice";
    EXPECT_EQ(runtime->LastCallTo("init")->args, (JavaArgs{"tok-b", "key-b"}));
    EXPECT_EQ(client.GetVersion(), "20230417");
}

TEST_F(AndroidPluginTest, SwitchesReachThePluginAndDebugGatesTheSdkLog) {
    LogCapture log;
    auto& client = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    // Drops whatever was recorded up to now, so the list built below starts with SetTestMode.
    runtime->ClearCalls();
    client.SetTestMode();
    client.SetMuted(true);
    client.ShowDebugView();
    // With debug off this query must leave no prefixed line; with debug on the same query does log
    // one, as the test without the plugin shows.
    KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd()->IsRewardVideoAvailable("x");
    EXPECT_FALSE(log.Contains("[Velto_KorvMobiSDK]"));

    client.SetDebug(true);
    EXPECT_TRUE(KorvMobSDKVeltoPluginClient::debug);
    client.SetMuted(false);
    client.SetTestMode();
    EXPECT_TRUE(log.HasLine("[Velto_KorvMobiSDK]: SetMuted: false"));
    EXPECT_TRUE(log.HasLine("[Velto_KorvMobiSDK]: SetTestMode"));

    std::vector<JavaCall> calls;
    // Keeps calls on the plugin object whose name begins with "set"; rfind with position 0 can
    // match nowhere but at the start. The availability query sends setRewardVideoContext to the
    // same object, so that name is left out. What remains is setTestMode, setMuted, setDebug,
    // setMuted, setTestMode: five calls.
    for (const JavaCall& call : runtime->Calls()) {
        if (call.objectId == plugin->Id() && call.method.rfind("set", 0) == 0 &&
            call.method != "setRewardVideoContext") {
            calls.push_back(call);
        }
    }
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].ToString(), "com.korvmobi.korvmobiveltoplugin.KorvmobiSDKVeltoPlugin#" +
                                       std::to_string(plugin->Id()) + ".setTestMode(true)");
    EXPECT_EQ(calls[1].args, JavaArgs{true}); // setMuted(true)
    EXPECT_EQ(calls[2].method, "setDebug");
    EXPECT_EQ(calls[3].args, JavaArgs{false});
    EXPECT_EQ(calls[4].args, JavaArgs{true}); // SetTestMode always passes true
    EXPECT_EQ(runtime->CallsTo("showDebugView").size(), 1u);
}

TEST_F(AndroidPluginTest, WithoutThePluginEverythingIsSilentAndAvailabilityIsFalse) {
    runtime = RecordingJavaRuntime::InstallNew(); // knows no classes at all
    KorvSDK::Android::KorvMobSDKVeltoPlugin::ResetForTesting();
    // Capturing starts before the client is fetched, because the failure line is expected straight
    // after that fetch.
    LogCapture log;
    auto& client = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    EXPECT_TRUE(log.HasLine("KorvMobSDKVeltoPlugin pre Init failed!"));
    client.Init("t", "k");
    client.SetDebug(true);
    auto ad = KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd();
    ad->LoadRewardVideo("x");
    EXPECT_FALSE(ad->IsRewardVideoAvailable("x"));
    EXPECT_TRUE(log.HasLine("[Velto_KorvMobiSDK]: IsRewardVideoAvailable:false"));
    client.WaitAdCacheForSuccess("x", [](std::string) {});
    // An empty list passes too: the loop rejects any method other than the instance lookup.
    for (const JavaCall& call : runtime->Calls()) {
        EXPECT_EQ(call.method, "getInstance") << "only the failed lookup reached Java: " << call.ToString();
    }
}

TEST_F(AndroidPluginTest, FacadeWithoutAPlatformObjectAnswersFalse) {
    KorvSDK::AdsPlatform::Set({});
    // Setting the static flag directly turns the SDK log on without involving the client. It
    // precedes the capture, and the whole list is compared below, so a single extra line would
    // fail the test.
    KorvMobSDKVeltoPluginClient::debug = true;
    LogCapture log;
    auto ad = KorvSDK::KorvRewardVideoAd::GetKorvRewardVideoAd();
    EXPECT_EQ(ad->client(), nullptr);
    ad->LoadRewardVideo("x");
    ad->ShowRewardVideo("x");
    EXPECT_FALSE(ad->IsRewardVideoAvailable("x"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"[Velto_KorvMobiSDK]: GetKorvRewardVideoAd",
                                                     "[Velto_KorvMobiSDK]: LoadRewardVideo",
                                                     "[Velto_KorvMobiSDK]: ShowRewardVideo",
                                                     "[Velto_KorvMobiSDK]: IsRewardVideoAvailable:false"}));
}

TEST_F(AndroidPluginTest, RevenueIsConvertedAndDeliveredAtOnceOnTheNativeThread) {
    LogCapture log;
    auto& client = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    // Neither variable is locked. The test reads them after InvokeOnOtherThread returns, so it
    // relies on the callback having finished by then.
    KorvSDK::KorvAdRevenueEntityPtr got;
    std::thread::id thread;
    client.RegisterAdRevenueListener([&](KorvSDK::KorvAdRevenueEntityPtr revenue) {
        got = revenue;
        thread = std::this_thread::get_id();
    });
    EXPECT_TRUE(log.HasLine("KorvMobiVeltoPlugin RegisterAdRevenueListener")) << "not gated by debug";
    auto proxy = runtime->ProxyArgOfLast("registerAdRevenueListener", 0);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->InterfaceName(), "com.korvmobi.korvmobiveltoplugin.KorvOnAdRevenueListener");
    // The amount is a Java object inside the revenue object, so the conversion has to call
    // getRevenue and then doubleValue to arrive at 0.0125.
    auto number = Entity("java.lang.Double", {{"doubleValue", 0.0125}});
    auto revenue = Entity("com.korvmobi.korvmobiveltoplugin.KorvAdRevenue", {{"getPlacementId", "p"},
                                                                             {"getNetworkSourceName", "src"},
                                                                             {"getRealSourceName", "net"},
                                                                             {"getSourceId", "sid"},
                                                                             {"getRealSourceId", "unit"},
                                                                             {"getAdFormat", "rv"},
                                                                             {"getPrecisionType", "exact"},
                                                                             {"getCurrency", "USD"},
                                                                             {"getRevenue", number}});
    RecordingJavaRuntime::InvokeOnOtherThread(proxy, "onPaid", {revenue});
    ASSERT_TRUE(got) << "no frame needed";
    EXPECT_NE(thread, std::this_thread::get_id());
    // Distinct values expose swapped fields: getNetworkSourceName "src" becomes source,
    // getRealSourceName "net" becomes adNetwork, and getRealSourceId "unit" becomes
    // adNetworkUnitId.
    EXPECT_EQ(got->ToString(),
              "[KorvAdRevenueEntity ] placementId:p,source:src,adNetwork:net,sourceId:sid,"
              "adNetworkUnitId:unit,adFormat:rv,precisionType:exact,currency:USD,revenue:0.0125");
    EXPECT_EQ(got->getAdNetwrokUnitId(), "unit");
}

TEST_F(AndroidPluginTest, CacheWaitIsPostedAndCanBeRemoved) {
    auto& client = KorvMobSDKVeltoPluginClient::GetKorvMobSDKVeltoPluginClient();
    std::vector<std::string> texts;
    client.WaitAdCacheForSuccess("rv-1", [&](std::string text) { texts.push_back(text); });
    auto call = runtime->LastCallTo("waitAdCacheForSuccess");
    ASSERT_TRUE(call);
    // Argument 0 is the placement and argument 1 the listener proxy, which is fired on the next
    // line as Java would do it.
    EXPECT_EQ(call->args[0], JavaValue("rv-1"));
    RecordingJavaRuntime::InvokeOnOtherThread(call->args[1].AsProxy(), "waitBack", {"cached"});
    // Still empty although waitBack has run; the subscriber runs inside Frame() on the test's
    // thread, so the vector needs no lock.
    EXPECT_TRUE(texts.empty());
    Frame();
    EXPECT_EQ(texts, std::vector<std::string>{"cached"});
    client.RemoveWaitAdCacheListener("rv-1");
    EXPECT_EQ(runtime->LastCallTo("removeWaitAdCacheListener")->args, JavaArgs{"rv-1"});
}

TEST_F(AndroidPluginTest, TestSuiteRegistersOnBindAndStartsOnRequest) {
    const std::string starter = "com.korvmobi.korvmobiveltoplugin.TestSuiteStarter";
    // Both statics exist before the suite does, so a start that got through before Init would be
    // recorded and caught.
    runtime->DefineStatic(starter, "registerBroadcaster");
    runtime->DefineStatic(starter, "startTestSuite");
    KorvSDK::KorvTestSuite suite;
    suite.StartTestSuite();
    EXPECT_TRUE(runtime->CallsTo("startTestSuite").empty()) << "not bound yet";
    suite.Init();
    EXPECT_EQ(runtime->CallsTo("registerBroadcaster").size(), 1u);
    suite.StartTestSuite();
    EXPECT_EQ(runtime->CallsTo("startTestSuite").size(), 1u);
}

} // namespace AdsTest::AndroidPluginTests
