#pragma once

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/sandbox/SandboxAdSettings.h"

namespace KorvSDK::Sandbox {

// The desktop build's advert platform: the standalone substitutes (audio, promotion) plus the
// sandbox rewarded video and interstitial overlays, banners and native adverts.
class SandboxAdsPlatform {
public:
    SandboxAdsPlatform() = delete;

    static AdsPlatform Make(const SandboxAdSettings& settings);
    // Registers Make(settings) with AdsPlatform::Set: facades created afterwards use it.
    static void Install(const SandboxAdSettings& settings);
};

} // namespace KorvSDK::Sandbox
