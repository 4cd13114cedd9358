/*
 * Forwards SDK operations to one Java plugin object by method name. Callers take the shared object
 * from Instance(), and operations then go through Call(), which hands the stored Java object, the
 * name and the arguments to AdsJava. Callbacks travel the other way: listener proxies are passed
 * as arguments for Java to call later. Handler() serves the getters that return further Java
 * objects, which the reward and interstitial classes then call directly.
 */
#include "sdk/ads/android/KorvMobSDKVeltoPlugin.h"

#include "engine/core/Log.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/KorvOnAdRevenueListenerProxy.h"
#include "sdk/ads/android/KorvOnWaitListenerProxy.h"

#include <mutex>

namespace KorvSDK::Android {

using Engine::Android::JavaProxyRef;
using Engine::Android::JavaValue;

namespace {

// The mutex and the slot are function-local statics, built on first use, so Instance() also works
// during static initialisation.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Read or change the slot only while holding Lock(); the returned reference carries no protection
// of its own.
std::shared_ptr<KorvMobSDKVeltoPlugin>& Slot() {
    static std::shared_ptr<KorvMobSDKVeltoPlugin> instance;
    return instance;
}

} // namespace

// The lock covers construction too, so two threads asking first still share one object. The mutex
// is not recursive: nothing the constructor runs may call Instance(), or the same thread would
// lock it twice.
std::shared_ptr<KorvMobSDKVeltoPlugin> KorvMobSDKVeltoPlugin::Instance() {
    std::lock_guard lock(Lock());
    if (!Slot()) {
        Slot() = std::make_shared<KorvMobSDKVeltoPlugin>();
    }
    return Slot();
}

// Drops only the slot's reference. Holders of the old pointer keep that object alive, and the next
// Instance() builds a new one and fetches the Java object again.
void KorvMobSDKVeltoPlugin::ResetForTesting() {
    std::lock_guard lock(Lock());
    Slot().reset();
}

KorvMobSDKVeltoPlugin::KorvMobSDKVeltoPlugin() {
    _plugin = AdsJava::GetInstance(AdsJava::Name("KorvmobiSDKVeltoPlugin"));
    // A failed fetch is not retried, because Instance() keeps returning this same object.
    if (!_plugin) {
        Engine::Log::Error("KorvMobSDKVeltoPlugin pre Init failed!");
    }
}

JavaValue KorvMobSDKVeltoPlugin::Call(const std::string& method, const Engine::Android::JavaArgs& args) {
    return AdsJava::Call(_plugin, method, args);
}

Engine::Android::JavaObjectRef KorvMobSDKVeltoPlugin::Handler(const char* getter) {
    JavaValue handler = Call(getter);
    // The type is checked before AsObject(), so any other kind of answer becomes nullptr.
    return handler.GetType() == JavaValue::Type::Object ? handler.AsObject() : nullptr;
}

void KorvMobSDKVeltoPlugin::SetTestMode() {
    Call("setTestMode", {true});
}
void KorvMobSDKVeltoPlugin::SetDebug(bool debug) {
    Call("setDebug", {debug});
}
void KorvMobSDKVeltoPlugin::ShowDebugView() {
    Call("showDebugView");
}
void KorvMobSDKVeltoPlugin::SetMuted(bool muted) {
    Call("setMuted", {muted});
}

void KorvMobSDKVeltoPlugin::Init(const std::string& token, const std::string& appKey) {
    KorvUtil::Log("KorvMobSDKVeltoPlugin Init start");
    Call("init", {token, appKey});
}

void KorvMobSDKVeltoPlugin::Init(const KorvConfig& config) {
    Init(config.korvmobiApiToken_droid, config.korvmobiAppKey_droid);
}

void KorvMobSDKVeltoPlugin::RegisterAdRevenueListener(RevenueCallback callback) {
    // Without a plugin no proxy is built and the callback is dropped.
    if (_plugin) {
        Call("registerAdRevenueListener",
             {std::make_shared<KorvOnAdRevenueListenerProxy>(std::move(callback))});
    }
}

void KorvMobSDKVeltoPlugin::WaitAdCacheForSuccess(const std::string& placementId, KorvWaitBack callback) {
    if (_plugin) {
        Call("waitAdCacheForSuccess",
             {placementId, std::make_shared<KorvOnWaitListenerProxy>(std::move(callback))});
    }
}

// Removal names only the placement, so a caller cannot single out one callback.
void KorvMobSDKVeltoPlugin::RemoveWaitAdCacheListener(const std::string& placementId) {
    Call("removeWaitAdCacheListener", {placementId});
}

Engine::Android::JavaObjectRef KorvMobSDKVeltoPlugin::GetRewardVideoHandler() {
    return Handler("getRewardVideoHandler");
}
void KorvMobSDKVeltoPlugin::SetRewardVideoContext(JavaProxyRef listener) {
    Call("setRewardVideoContext", {std::move(listener)});
}
Engine::Android::JavaObjectRef KorvMobSDKVeltoPlugin::GetInterstitialHandler() {
    return Handler("getInterstitialHandler");
}
void KorvMobSDKVeltoPlugin::SetInterstitialContext(JavaProxyRef listener) {
    Call("setInterstitialContext", {std::move(listener)});
}
void KorvMobSDKVeltoPlugin::LoadBannerAd(JavaProxyRef listener) {
    Call("loadBannerAd", {std::move(listener)});
}
void KorvMobSDKVeltoPlugin::LoadFixedBannerAd(JavaProxyRef listener) {
    Call("loadFixedBannerAd", {std::move(listener)});
}
void KorvMobSDKVeltoPlugin::LoadCachedBannerAd(JavaProxyRef listener) {
    Call("loadCachedBannerAd", {std::move(listener)});
}
bool KorvMobSDKVeltoPlugin::IsBannerAdAvailable(const std::string& unitId) {
    return AdsJava::IsTrue(Call("isBannerAdAvailable", {unitId}));
}
void KorvMobSDKVeltoPlugin::ShowBannerAd(JavaProxyRef listener) {
    Call("showBannerAd", {std::move(listener)});
}
void KorvMobSDKVeltoPlugin::HideBannerAd(const std::string& unitId) {
    Call("hideBannerAd", {unitId});
}
void KorvMobSDKVeltoPlugin::LoadNative(JavaProxyRef listener) {
    Call("loadNative", {std::move(listener)});
}
// quibNative may be null: NativeAd passes nullptr when the finished request brought no native
// object.
void KorvMobSDKVeltoPlugin::ShowNative(JavaProxyRef listener, Engine::Android::JavaObjectRef quibNative) {
    Call("showNative", {std::move(listener), std::move(quibNative)});
}
void KorvMobSDKVeltoPlugin::HideNative(const std::string& unitId) {
    Call("hideNative", {unitId});
}

} // namespace KorvSDK::Android
