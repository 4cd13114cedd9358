/*
 * Declares the shared gateway from the C++ ad classes to the Java plugin. Listener proxies go in
 * through the load, show and context methods so that Java has somewhere to report, and handlers
 * come out for the classes that call Java themselves.
 */
#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IKorvMobVeltoPlugin.h"

#include <memory>
#include <string>

namespace KorvSDK::Android {

// The Java plugin object KorvmobiSDKVeltoPlugin, fetched once by its static getInstance(). When
// that yields nothing every operation does nothing and queries answer false.
class KorvMobSDKVeltoPlugin : public IKorvMobVeltoPlugin {
public:
    static std::shared_ptr<KorvMobSDKVeltoPlugin> Instance();
    static void ResetForTesting();

    // _plugin is set only in the constructor, so the answer does not change during the object's
    // life.
    bool HasPlugin() const { return _plugin != nullptr; }

    void SetTestMode() override;
    void SetDebug(bool debug) override;
    void ShowDebugView() override;
    void SetMuted(bool muted) override;
    void Init(const std::string& token, const std::string& appKey) override;
    void Init(const KorvConfig& config) override;
    void RegisterAdRevenueListener(RevenueCallback callback) override;
    void WaitAdCacheForSuccess(const std::string& placementId, KorvWaitBack callback);
    void RemoveWaitAdCacheListener(const std::string& placementId);

    // Null when Java's answer is not an object; the same holds for the interstitial handler.
    Engine::Android::JavaObjectRef GetRewardVideoHandler();
    // RewardVideoAd sets a new listener here before each call on its handler.
    void SetRewardVideoContext(Engine::Android::JavaProxyRef listener);
    Engine::Android::JavaObjectRef GetInterstitialHandler();
    void SetInterstitialContext(Engine::Android::JavaProxyRef listener);
    void LoadBannerAd(Engine::Android::JavaProxyRef listener);
    void LoadFixedBannerAd(Engine::Android::JavaProxyRef listener);
    void LoadCachedBannerAd(Engine::Android::JavaProxyRef listener);
    bool IsBannerAdAvailable(const std::string& unitId);
    void ShowBannerAd(Engine::Android::JavaProxyRef listener);
    void HideBannerAd(const std::string& unitId);
    void LoadNative(Engine::Android::JavaProxyRef listener);
    void ShowNative(Engine::Android::JavaProxyRef listener, Engine::Android::JavaObjectRef quibNative);
    void HideNative(const std::string& unitId);

    // Public because std::make_shared needs access to it. Use Instance() instead: an object built
    // directly is not the shared one.
    KorvMobSDKVeltoPlugin();

private:
    Engine::Android::JavaValue Call(const std::string& method, const Engine::Android::JavaArgs& args = {});
    Engine::Android::JavaObjectRef Handler(const char* getter);

    Engine::Android::JavaObjectRef _plugin;
};

} // namespace KorvSDK::Android
