#pragma once

#include "engine/platform/android/JavaProxy.h"

#include <memory>

namespace KorvSDK::Android {

class AndroidAudioAd;

// KorvAudioShowListener: playback events, raised at once.
class AudioShowProxy : public Engine::Android::JavaProxy {
public:
    explicit AudioShowProxy(std::weak_ptr<AndroidAudioAd> target);
};

} // namespace KorvSDK::Android
