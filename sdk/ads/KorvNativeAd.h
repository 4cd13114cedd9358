#pragma once

#include "sdk/ads/IKorvNative.h"
#include "sdk/ads/NativeSettings.h"

#include <memory>
#include <string>

namespace KorvSDK {

// A native advert in one of the KorvMobiTemplate layouts. Events are raised on the thread the
// platform delivers them on.
class KorvNativeAd {
public:
    static std::shared_ptr<KorvNativeAd> Create(const std::string& adUnitId, int korvMobiTemplate, int x,
                                                int y, int width);
    static std::shared_ptr<KorvNativeAd> Create(NativeSettings settings, std::shared_ptr<IKorvNative> client);

    void LoadNativeAd();
    void ShowNativeAd();
    void HideNativeAd();

    const NativeSettings& Settings() const { return _settings; }
    const std::shared_ptr<IKorvNative>& client() const { return _client; }

    Engine::CallbackList<> OnTemplateImpression;
    Engine::CallbackList<> OnTemplateClick;
    Engine::CallbackList<int, std::string> OnTemplateError;
    Engine::CallbackList<KorvEventPtr, QuibNativePtr> OnRequestFinish;

private:
    KorvNativeAd(NativeSettings settings, std::shared_ptr<IKorvNative> client)
        : _settings(std::move(settings)), _client(std::move(client)) {}
    static void Connect(const std::shared_ptr<KorvNativeAd>& self);

    NativeSettings _settings;
    std::shared_ptr<IKorvNative> _client;
};

} // namespace KorvSDK
