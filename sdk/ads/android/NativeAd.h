#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/IKorvNative.h"
#include "sdk/ads/NativeSettings.h"

#include <memory>

namespace KorvSDK::Android {

// A native advert through the plugin. All four callbacks are raised on the main thread, where the
// last finished request is also kept: showing needs one that finished with code 0.
class NativeAd : public IKorvNative, public std::enable_shared_from_this<NativeAd> {
public:
    explicit NativeAd(NativeSettings settings) : _settings(std::move(settings)) {}

    void LoadNativeAd() override;
    void ShowNativeAd() override;
    void HideNativeAd() override;

    const NativeSettings& Settings() const { return _settings; }
    // Main thread: the posted request-finished step records it before raising the event.
    void RequestFinished(KorvEventPtr event, QuibNativePtr native);

private:
    Engine::Android::JavaProxyRef NewProxy();

    NativeSettings _settings;
    KorvEventPtr _lastEvent;
    QuibNativePtr _lastNative;
};

} // namespace KorvSDK::Android
