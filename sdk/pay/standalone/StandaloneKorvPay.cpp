/*
 * Answers the payment interface with one log line per call and no other effect. The line is a
 * fixed text with the method's name, so ids, tokens and other arguments stay out of the log.
 * Callbacks are dropped uncalled, the getters return std::nullopt after logging, and nothing is
 * remembered from one call to the next.
 */
#include "sdk/pay/standalone/StandaloneKorvPay.h"

#include "sdk/pay/Debugger.h"

namespace KorvSDK::InAppPurchase {

// The log line is the only sign that the call arrived: the InitCallback is not invoked, so a flow
// that continues from it stops here.
void StandaloneKorvPay::Init(const std::string&, const std::string&, int, InitCallback) {
    Debugger::Log("StandaloneKorvPay Init");
}

void StandaloneKorvPay::InitIAP(const std::string&, const std::string&, InitCallback, PurchaseCallback) {
    Debugger::Log("StandaloneKorvPay InitIAP");
}

// Logged without a result; a PurchaseCallback given to InitIAP or RegisterInitPayResultListener
// was not kept.
void StandaloneKorvPay::Purchase(const std::string&, const std::string&) {
    Debugger::Log("StandaloneKorvPay Purchase");
}

void StandaloneKorvPay::SetDownloadListener(DownloadProgressCallback, DownloadDoneCallback) {
    Debugger::Log("StandaloneKorvPay SetDownloadListener");
}

std::optional<std::string> StandaloneKorvPay::GetIconAsset(const std::string&) {
    Debugger::Log("StandaloneKorvPay GetIconAsset");
    return std::nullopt;
}

std::optional<std::string> StandaloneKorvPay::GetLoadAsset(const std::string&) {
    Debugger::Log("StandaloneKorvPay GetLoadAsset");
    return std::nullopt;
}

void StandaloneKorvPay::GetIconTexture(const std::string&, TextureCallback) {
    Debugger::Log("StandaloneKorvPay GetIconTexture");
}

// The target pointer is not dereferenced, so null is accepted here, and the loaded callback is not
// called.
void StandaloneKorvPay::GetIconVideo(const std::string&, IVideoTarget*, std::function<void()>) {
    Debugger::Log("StandaloneKorvPay GetIconVideo");
}

void StandaloneKorvPay::GetLoadTexture(const std::string&, TextureCallback) {
    Debugger::Log("StandaloneKorvPay GetLoadTexture");
}

void StandaloneKorvPay::GetLoadVideo(const std::string&, IVideoTarget*, std::function<void()>) {
    Debugger::Log("StandaloneKorvPay GetLoadVideo");
}

void StandaloneKorvPay::MonitorForPlacement(const std::string&, CountingCallback, ErrorCallback) {
    Debugger::Log("StandaloneKorvPay MonitorForPlacement");
}

std::optional<std::string> StandaloneKorvPay::GetPlacementInfos(const std::string&) {
    Debugger::Log("StandaloneKorvPay GetPlacementInfos");
    return std::nullopt;
}

std::optional<std::string> StandaloneKorvPay::GetPlacementInfo(const std::string&) {
    Debugger::Log("StandaloneKorvPay GetPlacementInfo");
    return std::nullopt;
}

void StandaloneKorvPay::RegisterInitPayResultListener(PurchaseCallback) {
    Debugger::Log("StandaloneKorvPay RegisterInitPayResultListener");
}

void StandaloneKorvPay::Restore(RestoreCallback) {
    Debugger::Log("StandaloneKorvPay Restore");
}

void StandaloneKorvPay::SetAutoRestore(bool) {
    Debugger::Log("StandaloneKorvPay SetAutoRestore");
}

} // namespace KorvSDK::InAppPurchase
