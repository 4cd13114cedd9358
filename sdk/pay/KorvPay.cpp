#include "sdk/pay/KorvPay.h"

#include "sdk/common/ThreadUtil.h"
#include "sdk/pay/android/AndroidKorvPay.h"
#include "sdk/pay/ios/IOSKorvPay.h"
#include "sdk/pay/standalone/StandaloneKorvPay.h"

#include <mutex>

namespace KorvSDK::InAppPurchase {

namespace {

struct Binding {
    std::mutex mutex;
    bool bound = false;
    std::unique_ptr<IKorvPay> client;
    KorvPay::ClientFactory factory = KorvPay::DefaultClientFactory();
};

Binding& State() {
    static Binding binding;
    return binding;
}

} // namespace

KorvPay::ClientFactory KorvPay::DefaultClientFactory() {
#if defined(__ANDROID__)
    return [] { return std::make_unique<AndroidKorvPay>(); };
#elif defined(__APPLE__) && defined(KESTROCAT_IOS)
    return [] { return std::make_unique<IOSKorvPay>(); };
#else
    return [] { return std::make_unique<StandaloneKorvPay>(); };
#endif
}

IKorvPay* KorvPay::client() {
    Binding& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.bound) {
        state.bound = true;
        state.client = state.factory ? state.factory() : nullptr;
    }
    return state.client.get();
}

void KorvPay::SetClientFactory(ClientFactory factory) {
    Binding& state = State();
    std::lock_guard lock(state.mutex);
    state.factory = std::move(factory);
    state.bound = false;
    state.client.reset();
}

void KorvPay::BindClient(std::unique_ptr<IKorvPay> client) {
    Binding& state = State();
    std::lock_guard lock(state.mutex);
    state.bound = true;
    state.client = std::move(client);
}

void KorvPay::ResetForTesting() {
    SetClientFactory(DefaultClientFactory());
}

void KorvPay::InitSDK(const std::string& casClientId, const std::string& misAppId, KorvPayMode mode,
                      InitCallback callback) {
    KorvSDK::ThreadUtil::Init();
    if (IKorvPay* bound = client()) {
        bound->Init(casClientId, misAppId, static_cast<int>(mode), std::move(callback));
    }
}

void KorvPay::InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                      PurchaseCallback purchaseCallback) {
    if (IKorvPay* bound = client()) {
        bound->InitIAP(uid, accessToken, std::move(initCallback), std::move(purchaseCallback));
    }
}

void KorvPay::RegisterInitPayResultListener(PurchaseCallback callback) {
    if (IKorvPay* bound = client()) {
        bound->RegisterInitPayResultListener(std::move(callback));
    }
}

void KorvPay::Purchase(const std::string& placementId, const std::string& developerExtra) {
    if (IKorvPay* bound = client()) {
        bound->Purchase(placementId, developerExtra);
    }
}

std::optional<std::string> KorvPay::GetPlacementInfo(const std::string& placementId) {
    IKorvPay* bound = client();
    return bound ? bound->GetPlacementInfo(placementId) : std::nullopt;
}

std::optional<std::string> KorvPay::GetPlacementInfos(const std::string& groupId) {
    IKorvPay* bound = client();
    return bound ? bound->GetPlacementInfos(groupId) : std::nullopt;
}

void KorvPay::SetAutoRestore(bool autoRestore) {
    if (IKorvPay* bound = client()) {
        bound->SetAutoRestore(autoRestore);
    }
}

void KorvPay::Restore(RestoreCallback callback) {
    if (IKorvPay* bound = client()) {
        bound->Restore(std::move(callback));
    }
}

void KorvPay::MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                                  ErrorCallback error) {
    if (IKorvPay* bound = client()) {
        bound->MonitorForPlacement(placementId, std::move(counting), std::move(error));
    }
}

void KorvPay::SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) {
    if (IKorvPay* bound = client()) {
        bound->SetDownloadListener(std::move(progress), std::move(done));
    }
}

std::optional<std::string> KorvPay::GetIconAsset(const std::string& placementId) {
    IKorvPay* bound = client();
    return bound ? bound->GetIconAsset(placementId) : std::nullopt;
}

std::optional<std::string> KorvPay::GetLoadAsset(const std::string& placementId) {
    IKorvPay* bound = client();
    return bound ? bound->GetLoadAsset(placementId) : std::nullopt;
}

void KorvPay::GetIconTexture(const std::string& placementId, TextureCallback callback) {
    if (IKorvPay* bound = client()) {
        bound->GetIconTexture(placementId, std::move(callback));
    }
}

void KorvPay::GetLoadTexture(const std::string& placementId, TextureCallback callback) {
    if (IKorvPay* bound = client()) {
        bound->GetLoadTexture(placementId, std::move(callback));
    }
}

void KorvPay::GetIconVideo(const std::string& placementId, IVideoTarget* player,
                           std::function<void()> onLoaded) {
    if (IKorvPay* bound = client()) {
        bound->GetIconVideo(placementId, player, std::move(onLoaded));
    }
}

void KorvPay::GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                           std::function<void()> onLoaded) {
    if (IKorvPay* bound = client()) {
        bound->GetLoadVideo(placementId, player, std::move(onLoaded));
    }
}

} // namespace KorvSDK::InAppPurchase
