#include "sdk/ads/KorvNativeAd.h"

#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/EventRelay.h"

namespace KorvSDK {

std::shared_ptr<KorvNativeAd> KorvNativeAd::Create(const std::string& adUnitId, int korvMobiTemplate, int x,
                                                   int y, int width) {
    NativeSettings settings{adUnitId, korvMobiTemplate, x, y, width};
    AdsPlatform platform = AdsPlatform::Current();
    std::shared_ptr<IKorvNative> client = platform.native ? platform.native(settings) : nullptr;
    return Create(std::move(settings), std::move(client));
}

std::shared_ptr<KorvNativeAd> KorvNativeAd::Create(NativeSettings settings,
                                                   std::shared_ptr<IKorvNative> client) {
    std::shared_ptr<KorvNativeAd> ad(new KorvNativeAd(std::move(settings), std::move(client)));
    Connect(ad);
    return ad;
}

void KorvNativeAd::Connect(const std::shared_ptr<KorvNativeAd>& self) {
    IKorvNative* client = self->_client.get();
    if (client == nullptr) {
        return;
    }
    using Self = KorvNativeAd;
    EventRelay::Connect<Self>(client->OnTemplateImpression, self, &Self::OnTemplateImpression, nullptr);
    EventRelay::Connect<Self>(client->OnTemplateClick, self, &Self::OnTemplateClick, nullptr);
    EventRelay::Connect<Self, int, std::string>(client->OnTemplateError, self, &Self::OnTemplateError,
                                                nullptr);
    EventRelay::Connect<Self, KorvEventPtr, QuibNativePtr>(client->OnRequestFinish, self,
                                                           &Self::OnRequestFinish, nullptr);
}

void KorvNativeAd::LoadNativeAd() {
    if (_client) {
        _client->LoadNativeAd();
    }
}

void KorvNativeAd::ShowNativeAd() {
    if (_client) {
        _client->ShowNativeAd();
    }
}

void KorvNativeAd::HideNativeAd() {
    if (_client) {
        _client->HideNativeAd();
    }
}

} // namespace KorvSDK
