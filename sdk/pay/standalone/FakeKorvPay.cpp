/*
 * Implements the payment interface with empty bodies: arguments are ignored, passed callbacks are
 * dropped without being called, and the getters that return a value answer std::nullopt. No state
 * is kept, so the calls can come in any order and one never affects another.
 */
#include "sdk/pay/standalone/FakeKorvPay.h"

namespace KorvSDK::InAppPurchase {

void FakeKorvPay::Init(const std::string&, const std::string&, int, InitCallback) {}

void FakeKorvPay::InitIAP(const std::string&, const std::string&, InitCallback, PurchaseCallback) {}

// No purchase result follows, because InitIAP and RegisterInitPayResultListener kept no callback
// to report it to.
void FakeKorvPay::Purchase(const std::string&, const std::string&) {}

void FakeKorvPay::SetDownloadListener(DownloadProgressCallback, DownloadDoneCallback) {}

std::optional<std::string> FakeKorvPay::GetIconAsset(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> FakeKorvPay::GetLoadAsset(const std::string&) {
    return std::nullopt;
}

void FakeKorvPay::GetIconTexture(const std::string&, TextureCallback) {}

// The video target is not touched and the loaded callback does not fire.
void FakeKorvPay::GetIconVideo(const std::string&, IVideoTarget*, std::function<void()>) {}

void FakeKorvPay::GetLoadTexture(const std::string&, TextureCallback) {}

void FakeKorvPay::GetLoadVideo(const std::string&, IVideoTarget*, std::function<void()>) {}

void FakeKorvPay::MonitorForPlacement(const std::string&, CountingCallback, ErrorCallback) {}

std::optional<std::string> FakeKorvPay::GetPlacementInfos(const std::string&) {
    return std::nullopt;
}

std::optional<std::string> FakeKorvPay::GetPlacementInfo(const std::string&) {
    return std::nullopt;
}

void FakeKorvPay::RegisterInitPayResultListener(PurchaseCallback) {}

void FakeKorvPay::Restore(RestoreCallback) {}

void FakeKorvPay::SetAutoRestore(bool) {}

} // namespace KorvSDK::InAppPurchase
