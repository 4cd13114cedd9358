#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/pay/IKorvPay.h"

#include <optional>
#include <string>

namespace KorvSDK::InAppPurchase {

// The payment bridge over the Java class com.plim.proj_android_bridge.PaySDKBridge. Native
// failures arrive only through the callbacks; a failed Java call is logged and answered as none.
class AndroidKorvPay : public IKorvPay {
public:
    // Obtains the bridge object by its static getInstance().
    AndroidKorvPay();

    bool HasBridge() const { return _bridge != nullptr; }

    void Init(const std::string& casClientId, const std::string& misAppId, int mode,
              InitCallback callback) override;
    void InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                 PurchaseCallback purchaseCallback) override;
    void Purchase(const std::string& placementId, const std::string& developerExtra) override;
    void SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) override;
    std::optional<std::string> GetIconAsset(const std::string& placementId) override;
    std::optional<std::string> GetLoadAsset(const std::string& placementId) override;
    void GetIconTexture(const std::string& placementId, TextureCallback callback) override;
    void GetIconVideo(const std::string& placementId, IVideoTarget* player,
                      std::function<void()> onLoaded) override;
    void GetLoadTexture(const std::string& placementId, TextureCallback callback) override;
    void GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                      std::function<void()> onLoaded) override;
    void MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                             ErrorCallback error) override;
    std::optional<std::string> GetPlacementInfos(const std::string& groupId) override;
    std::optional<std::string> GetPlacementInfo(const std::string& placementId) override;
    void RegisterInitPayResultListener(PurchaseCallback callback) override;
    void Restore(RestoreCallback callback) override;
    void SetAutoRestore(bool autoRestore) override;

    static constexpr int kIconMaterial = 0;
    static constexpr int kLoadMaterial = 1;

private:
    Engine::Android::JavaValue CallBridge(const std::string& method, const Engine::Android::JavaArgs& args);
    std::optional<std::string> CachedMaterialPath(const std::string& placementId, int kind);
    static std::optional<std::string> TextOrNone(const Engine::Android::JavaValue& value);

    Engine::Android::JavaObjectRef _bridge;
    // Kept in memory only, for Purchase.
    std::optional<std::string> _uid;
    std::optional<std::string> _accessToken;
    Engine::Android::JavaProxyRef _payResultListener;
};

} // namespace KorvSDK::InAppPurchase
