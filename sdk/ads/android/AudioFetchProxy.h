#pragma once

#include "engine/platform/android/JavaProxy.h"

#include <memory>

namespace KorvSDK::Android {

class AndroidAudioAd;

// KorvAudioStartListener: fetch results, raised at once.
class AudioFetchProxy : public Engine::Android::JavaProxy {
public:
    explicit AudioFetchProxy(std::weak_ptr<AndroidAudioAd> target);
};

} // namespace KorvSDK::Android
