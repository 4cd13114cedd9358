/*
 * Forwards audio advert requests to a Java object looked up once, on construction. StartFetch and
 * Show each give Java a new listener that points back here weakly, and results return through it
 * as this object's events. If the lookup failed, requests on that object do nothing and
 * IsAvailable answers false.
 */
#include "sdk/ads/android/AndroidAudioAd.h"

#include "sdk/ads/android/AdsJava.h"
#include "sdk/ads/android/AudioFetchProxy.h"
#include "sdk/ads/android/AudioShowProxy.h"

#include <nlohmann/json.hpp>

namespace KorvSDK::Android {

AndroidAudioAd::AndroidAudioAd() : _audio(AdsJava::GetInstance(AdsJava::Name("KorvAudioAd"))) {}

void AndroidAudioAd::StartFetch(const std::string& placementId) {
    // The listener gets a weak reference, so Java holding it does not keep this object alive.
    AdsJava::Call(_audio, "startFetch", {placementId, std::make_shared<AudioFetchProxy>(weak_from_this())});
}

void AndroidAudioAd::Show(const std::string& placementId) {
    AdsJava::Call(_audio, "show", {placementId, std::make_shared<AudioShowProxy>(weak_from_this())});
}

void AndroidAudioAd::Pause(const std::string& placementId) {
    AdsJava::Call(_audio, "pause", {placementId});
}

void AndroidAudioAd::Resume(const std::string& placementId) {
    AdsJava::Call(_audio, "resume", {placementId});
}

bool AndroidAudioAd::IsAvailable(const std::string& placementId) {
    return AdsJava::IsTrue(AdsJava::Call(_audio, "isAvailable", {placementId}));
}

void AndroidAudioAd::SetTritonConfig(const std::string& host, const std::string& stationId,
                                     const std::optional<TritonExtra>& extra) {
    Engine::Android::JavaValue settings;
    // Without extras Java receives a null value, not an empty JSON object; with them it receives
    // their JSON as text.
    if (extra) {
        settings = nlohmann::json(*extra).dump();
    }
    // A static call, so it does not depend on the Java object found by the constructor.
    AdsJava::CallStatic(AdsJava::Name("TritonConfigManager"), "setConfig", {host, stationId, settings});
}

} // namespace KorvSDK::Android
