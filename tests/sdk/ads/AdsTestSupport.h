#pragma once

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/android/JavaObject.h"
#include "engine/platform/android/JavaProxy.h"
#include "engine/platform/android/RecordingJavaRuntime.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvAudioAd.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/PromoAd.h"
#include "sdk/ads/android/AndroidAdsPlatform.h"
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"
#include "sdk/common/ThreadUtil.h"
#include "tests/support/LogCapture.h"

#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace AdsTest {

using Engine::Android::JavaArgs;
using Engine::Android::JavaCall;
using Engine::Android::JavaValue;
using Engine::Android::RecordingJavaRuntime;

inline const std::string kPlugin = "com.korvmobi.korvmobiveltoplugin.KorvmobiSDKVeltoPlugin";
inline const std::string kRewardHandler = "com.korvmobi.korvmobiveltoplugin.RewardVideoHandler";
inline const std::string kInterstitialHandler = "com.korvmobi.korvmobiveltoplugin.InterstitialHandler";

using LogCapture = TestSupport::LogCapture;

// The Android advertising SDK as a recording stand-in, bound to every facade.
class AndroidAdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        ResetSdk();
        runtime = RecordingJavaRuntime::InstallNew();
        plugin = runtime->CreateObject(kPlugin);
        rewardHandler = runtime->CreateObject(kRewardHandler);
        interstitialHandler = runtime->CreateObject(kInterstitialHandler);
        runtime->DefineStatic(kPlugin, "getInstance", RecordingJavaRuntime::Returns(plugin));
        runtime->DefineMethod(kPlugin, "getRewardVideoHandler", RecordingJavaRuntime::Returns(rewardHandler));
        runtime->DefineMethod(kPlugin, "getInterstitialHandler",
                              RecordingJavaRuntime::Returns(interstitialHandler));
        for (const char* method :
             {"setTestMode", "setDebug", "setMuted", "showDebugView", "init", "registerAdRevenueListener",
              "waitAdCacheForSuccess", "removeWaitAdCacheListener", "setRewardVideoContext",
              "setInterstitialContext", "loadBannerAd", "loadFixedBannerAd", "loadCachedBannerAd",
              "showBannerAd", "hideBannerAd", "loadNative", "showNative", "hideNative"}) {
            runtime->DefineMethod(kPlugin, method);
        }
        runtime->DefineMethod(kPlugin, "isBannerAdAvailable", RecordingJavaRuntime::Returns(true));
        for (const char* method : {"loadRewardVideo", "showRewardVideo"}) {
            runtime->DefineMethod(kRewardHandler, method);
        }
        runtime->DefineMethod(kRewardHandler, "isRewardVideoAvailable", RecordingJavaRuntime::Returns(true));
        for (const char* method : {"loadInterstitial", "showInterstitial"}) {
            runtime->DefineMethod(kInterstitialHandler, method);
        }
        runtime->DefineMethod(kInterstitialHandler, "isInterstitialAvailable",
                              RecordingJavaRuntime::Returns(true));
        KorvSDK::AdsPlatform::Set(KorvSDK::Android::AndroidAdsPlatform::Make());
        KorvSDK::ThreadUtil::Init();
    }
    void TearDown() override {
        ResetSdk();
        Engine::Android::JavaRuntime::Install(nullptr);
        Engine::Application::ResetForTesting();
    }
    static void ResetSdk() {
        KorvSDK::AdsPlatform::ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::Android::KorvMobSDKVeltoPlugin::ResetForTesting();
        KorvSDK::KorvAudioAd::ResetForTesting();
        KorvSDK::PromoAd::ResetForTesting();
    }
    static void Frame() { Engine::Application::Instance().RunFrame(); }

    // A native entity object whose getters answer the given values.
    Engine::Android::JavaObjectRef Entity(const std::string& className,
                                          const std::vector<std::pair<std::string, JavaValue>>& getters) {
        auto object = runtime->CreateObject(className);
        for (const auto& [getter, value] : getters) {
            runtime->DefineMethod(className, getter, RecordingJavaRuntime::Returns(value));
        }
        return object;
    }

    std::shared_ptr<RecordingJavaRuntime> runtime;
    Engine::Android::JavaObjectRef plugin, rewardHandler, interstitialHandler;
};

} // namespace AdsTest
