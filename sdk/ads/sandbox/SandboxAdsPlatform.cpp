/*
 * Starts from the standalone platform, swaps in the sandbox factories and registers the result
 * through AdsPlatform::Set.
 */
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"

#include "sdk/ads/sandbox/SandboxAdsPlugin.h"
#include "sdk/ads/sandbox/SandboxBannerAd.h"
#include "sdk/ads/sandbox/SandboxInterstitialAd.h"
#include "sdk/ads/sandbox/SandboxNativeAd.h"
#include "sdk/ads/sandbox/SandboxRewardVideoAd.h"
#include "sdk/ads/standalone/StandaloneAdsPlatform.h"

namespace KorvSDK::Sandbox {

AdsPlatform SandboxAdsPlatform::Make(const SandboxAdSettings& settings) {
    AdsPlatform platform = Standalone::StandaloneAdsPlatform::Make();
    // Each factory captures its own copy of the settings, so it still works once the caller's
    // object is gone, and later changes to that object don't reach adverts made here.
    platform.plugin = [settings] { return std::make_shared<SandboxAdsPlugin>(settings); };
    platform.rewardVideo = [settings] { return SandboxRewardVideoAd::Create(settings); };
    platform.interstitial = [settings] { return SandboxInterstitialAd::Create(settings); };
    platform.banner = [settings](const BannerSettings& banner) {
        return SandboxBannerAd::Create(banner, settings);
    };
    platform.native = [settings](const NativeSettings& native) {
        return SandboxNativeAd::Create(native, settings);
    };
    return platform;
}

void SandboxAdsPlatform::Install(const SandboxAdSettings& settings) {
    AdsPlatform::Set(Make(settings));
}

} // namespace KorvSDK::Sandbox
