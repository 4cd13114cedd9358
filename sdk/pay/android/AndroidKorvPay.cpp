#include "sdk/pay/android/AndroidKorvPay.h"

#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaObject.h"
#include "sdk/pay/Debugger.h"
#include "sdk/pay/KorvPayMode.h"
#include "sdk/pay/PayMaterial.h"
#include "sdk/pay/android/InitListener.h"
#include "sdk/pay/android/MaterialDownloadListener.h"
#include "sdk/pay/android/PayJava.h"
#include "sdk/pay/android/PayResultListener.h"
#include "sdk/pay/android/ProductLimitListener.h"

namespace KorvSDK::InAppPurchase {

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

namespace {

JavaValue OptionalText(const std::optional<std::string>& text) {
    return text ? JavaValue(*text) : JavaValue();
}

} // namespace

AndroidKorvPay::AndroidKorvPay() {
    try {
        _bridge =
            Engine::Android::JavaClass(PayJava::Name("PaySDKBridge")).CallStatic("getInstance").AsObject();
    } catch (const std::exception& error) {
        Debugger::Log(std::string("Android PaySDKBridge getInstance failed: ") + error.what());
    }
}

JavaValue AndroidKorvPay::CallBridge(const std::string& method, const JavaArgs& args) {
    if (!_bridge) {
        return {};
    }
    try {
        return _bridge->Call(method, args);
    } catch (const std::exception& error) {
        Debugger::Log("Android " + method + " failed: " + error.what());
        return {};
    }
}

std::optional<std::string> AndroidKorvPay::TextOrNone(const JavaValue& value) {
    if (value.GetType() != JavaValue::Type::String) {
        return std::nullopt;
    }
    return value.AsString();
}

void AndroidKorvPay::Init(const std::string& casClientId, const std::string& misAppId, int mode,
                          InitCallback callback) {
    Debugger::Log("Android Init");
    const bool debug = mode == static_cast<int>(KorvPayMode::Debug);
    CallBridge("setDebug", {debug});
    CallBridge("setSandboxMode", {debug});
    CallBridge("initSDK", {casClientId, misAppId, std::make_shared<InitListener>(std::move(callback))});
}

void AndroidKorvPay::InitIAP(const std::string& uid, const std::string& accessToken,
                             InitCallback initCallback, PurchaseCallback purchaseCallback) {
    _uid = uid;
    _accessToken = accessToken;
    _payResultListener = std::make_shared<PayResultListener>(std::move(purchaseCallback));
    CallBridge("initIAP", {_payResultListener});
    // The native side confirms nothing here; a setup failure shows up as a failed purchase.
    if (initCallback) {
        initCallback(0, "Success");
    }
}

void AndroidKorvPay::Purchase(const std::string& placementId, const std::string& developerExtra) {
    CallBridge("startPay", {placementId, OptionalText(_uid), OptionalText(_accessToken), developerExtra,
                            _payResultListener});
}

void AndroidKorvPay::SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) {
    CallBridge("addMaterialDownloadListener",
               {std::make_shared<MaterialDownloadListener>(std::move(progress), std::move(done))});
}

std::optional<std::string> AndroidKorvPay::CachedMaterialPath(const std::string& placementId, int kind) {
    JavaValue material = CallBridge("getCachedMaterial", {placementId, kind});
    if (material.GetType() != JavaValue::Type::Object) {
        return std::nullopt;
    }
    try {
        return TextOrNone(material.AsObject()->Call("getCachedPath"));
    } catch (const std::exception& error) {
        Debugger::Log(std::string("Android getCachedPath failed: ") + error.what());
        return std::nullopt;
    }
}

std::optional<std::string> AndroidKorvPay::GetIconAsset(const std::string& placementId) {
    return CachedMaterialPath(placementId, kIconMaterial);
}

std::optional<std::string> AndroidKorvPay::GetLoadAsset(const std::string& placementId) {
    return CachedMaterialPath(placementId, kLoadMaterial);
}

void AndroidKorvPay::GetIconTexture(const std::string& placementId, TextureCallback callback) {
    PayMaterial::LoadTexture(GetIconAsset(placementId), callback);
}

void AndroidKorvPay::GetIconVideo(const std::string& placementId, IVideoTarget* player,
                                  std::function<void()> onLoaded) {
    PayMaterial::PrepareVideo(GetIconAsset(placementId), player, std::move(onLoaded));
}

void AndroidKorvPay::GetLoadTexture(const std::string& placementId, TextureCallback callback) {
    PayMaterial::LoadTexture(GetLoadAsset(placementId), callback);
}

void AndroidKorvPay::GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                                  std::function<void()> onLoaded) {
    PayMaterial::PrepareVideo(GetLoadAsset(placementId), player, std::move(onLoaded));
}

void AndroidKorvPay::MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                                         ErrorCallback error) {
    CallBridge("monitorProductLimitStatus",
               {placementId, std::make_shared<ProductLimitListener>(std::move(counting), std::move(error))});
}

std::optional<std::string> AndroidKorvPay::GetPlacementInfos(const std::string& groupId) {
    return TextOrNone(CallBridge("getPlacementInfos", {groupId}));
}

std::optional<std::string> AndroidKorvPay::GetPlacementInfo(const std::string& placementId) {
    return TextOrNone(CallBridge("getPlacementInfo", {placementId}));
}

void AndroidKorvPay::RegisterInitPayResultListener(PurchaseCallback callback) {
    CallBridge("registerInitPayResultListener", {std::make_shared<PayResultListener>(std::move(callback))});
}

void AndroidKorvPay::Restore(RestoreCallback) {
    Debugger::Log("Android not support restore");
}

void AndroidKorvPay::SetAutoRestore(bool) {
    Debugger::Log("Android not support setAutoRestore");
}

} // namespace KorvSDK::InAppPurchase
