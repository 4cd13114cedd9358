#pragma once

#include "sdk/ads/IAudioAd.h"

namespace KorvSDK::Standalone {

// Audio adverts without a phone platform: fetching succeeds and showing makes an impression at
// once; an advert is always available.
class StandaloneAudioAd : public IAudioAd {
public:
    void StartFetch(const std::string&) override { OnFetchSuccess.Invoke(); }
    void Show(const std::string&) override { OnImpression.Invoke(); }
    void Pause(const std::string&) override {}
    void Resume(const std::string&) override {}
    bool IsAvailable(const std::string&) override { return true; }
    void SetTritonConfig(const std::string&, const std::string&, const std::optional<TritonExtra>&) override {
    }
};

} // namespace KorvSDK::Standalone
