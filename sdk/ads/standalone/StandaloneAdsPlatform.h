#pragma once

#include "sdk/ads/AdsPlatform.h"

namespace KorvSDK::Standalone {

// Without a phone platform only the audio and promotion adverts have substitutes; the other
// facades get no platform object until a desktop bridge is registered.
class StandaloneAdsPlatform {
public:
    StandaloneAdsPlatform() = delete;

    static AdsPlatform Make();
};

} // namespace KorvSDK::Standalone
