#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IAudioAd.h"

#include <memory>

namespace KorvSDK::Android {

// Audio adverts through the Java KorvAudioAd. Its proxies raise this object's events at once;
// KorvAudioAd moves them to the main thread.
class AndroidAudioAd : public IAudioAd, public std::enable_shared_from_this<AndroidAudioAd> {
public:
    AndroidAudioAd();

    void StartFetch(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    void Pause(const std::string& placementId) override;
    void Resume(const std::string& placementId) override;
    bool IsAvailable(const std::string& placementId) override;
    void SetTritonConfig(const std::string& host, const std::string& stationId,
                         const std::optional<TritonExtra>& extra) override;

private:
    Engine::Android::JavaObjectRef _audio;
};

} // namespace KorvSDK::Android
