/*
 * Passes switches and start-up values to the native SDK, and turns its JSON revenue reports into
 * entities for one listener. Registration keeps the listener in static state and hands the native
 * side a static function. That function parses each report, takes a copy of the listener and calls
 * it. A mutex guards the listener, since a report can arrive on one thread while another replaces
 * it.
 */
#include "sdk/ads/ios/KorvMobSDKVeltoPlugin.h"

#include "engine/platform/ios/NativeString.h"
#include "engine/platform/ios/NativeTable.h"
#include "sdk/ads/KorvUtil.h"
#include "sdk/ads/ios/IOSAdsNative.h"

#include <nlohmann/json.hpp>

namespace KorvSDK::iOS {

using Native = Engine::Ios::NativeTable<IOSAdsNative>;

void KorvMobSDKVeltoPlugin::SetTestMode() {
    Native::Call(&IOSAdsNative::setTestMode, true);
}
void KorvMobSDKVeltoPlugin::SetDebug(bool debug) {
    Native::Call(&IOSAdsNative::setDebug, debug);
}
void KorvMobSDKVeltoPlugin::ShowDebugView() {
    Native::Call(&IOSAdsNative::showDebugView);
}
void KorvMobSDKVeltoPlugin::SetMuted(bool muted) {
    Native::Call(&IOSAdsNative::setMuted, muted);
}

void KorvMobSDKVeltoPlugin::Init(const std::string& token, const std::string& appKey) {
    KorvUtil::Log("KorvMobSDKVeltoPlugin Init start");
    Native::Call(&IOSAdsNative::init, token.c_str(), appKey.c_str());
}

void KorvMobSDKVeltoPlugin::Init(const KorvConfig& config) {
    Init(config.korvmobiApiToken_iOS, config.korvmobiAppKey_iOS);
}

void KorvMobSDKVeltoPlugin::RegisterAdRevenueListener(RevenueCallback callback) {
    {
        // Stored before the native call, so a report that comes straight away finds the new
        // listener. A later registration replaces the earlier one.
        std::lock_guard lock(_callbackMutex);
        adRevenueCallback = std::move(callback);
    }
    Native::Call(&IOSAdsNative::registerAdRevenueListener, &KorvMobSDKVeltoPlugin::OnAdRevenueListener);
}

KorvAdRevenueEntityPtr KorvMobSDKVeltoPlugin::ParseRevenue(const std::string& json) {
    nlohmann::json document = nlohmann::json::parse(json);
    auto text = [&](const char* key) {
        auto it = document.find(key);
        // A missing or null field becomes an empty string; a field of another type, such as a
        // number, makes get throw.
        return it == document.end() || it->is_null() ? std::string() : it->get<std::string>();
    };
    auto entity = std::make_shared<KorvAdRevenueEntity>();
    entity->setAdId(text("adId"));
    entity->setPlacementId(text("placementId"));
    entity->setSource(text("source"));
    entity->setAdNetwork(text("adNetwork"));
    entity->setSourceId(text("sourceId"));
    entity->setAdNetworkUnitId(text("adNetworkUnitId"));
    entity->setAdFormat(text("adFormat"));
    entity->setPrecisionType(text("precisionType"));
    entity->setCurrency(text("currency"));
    auto revenue = document.find("revenue");
    if (revenue != document.end() && !revenue->is_null()) {
        // Both forms are accepted: "0.0125" and 0.0125 give the same value. Text that does not
        // start with a number makes std::stod throw, which OnAdRevenueListener catches like a
        // parse error.
        entity->setRevenue(revenue->is_string() ? std::stod(revenue->get<std::string>())
                                                : revenue->get<double>());
    }
    return entity;
}

void KorvMobSDKVeltoPlugin::OnAdRevenueListener(const char* json) {
    std::string text = Engine::Ios::NativeString::From(json);
    KorvUtil::Log("ios plugin onAdRevenueListener :" + text);
    KorvAdRevenueEntityPtr entity;
    try {
        entity = ParseRevenue(text);
    } catch (const std::exception& error) {
        // A report that cannot be read is dropped; it must not take the native thread down.
        KorvUtil::LogError(std::string("ios plugin onAdRevenue parse failed: ") + error.what());
        return;
    }
    KorvUtil::Log("ios plugin onAdRevenue entity:" + entity->ToString());
    // Copied under the lock and called outside it: std::mutex is not recursive, so a listener that
    // registers another one would deadlock if it ran while the lock is held.
    RevenueCallback callback;
    {
        std::lock_guard lock(_callbackMutex);
        callback = adRevenueCallback;
    }
    if (callback) {
        callback(entity);
    }
}

} // namespace KorvSDK::iOS
