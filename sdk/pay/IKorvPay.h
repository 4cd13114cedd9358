#pragma once

#include "sdk/pay/IVideoTarget.h"
#include "sdk/pay/KorvPayCallbacks.h"

#include <optional>
#include <string>

namespace KorvSDK::InAppPurchase {

// One payment platform. Implementations never throw; string queries answer nullopt for none.
class IKorvPay {
public:
    virtual ~IKorvPay() = default;

    virtual void Init(const std::string& casClientId, const std::string& misAppId, int mode,
                      InitCallback callback) = 0;
    virtual void InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                         PurchaseCallback purchaseCallback) = 0;
    virtual void Purchase(const std::string& placementId, const std::string& developerExtra) = 0;
    virtual void SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) = 0;
    virtual std::optional<std::string> GetIconAsset(const std::string& placementId) = 0;
    virtual std::optional<std::string> GetLoadAsset(const std::string& placementId) = 0;
    virtual void GetIconTexture(const std::string& placementId, TextureCallback callback) = 0;
    virtual void GetIconVideo(const std::string& placementId, IVideoTarget* player,
                              std::function<void()> onLoaded) = 0;
    virtual void GetLoadTexture(const std::string& placementId, TextureCallback callback) = 0;
    virtual void GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                              std::function<void()> onLoaded) = 0;
    virtual void MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                                     ErrorCallback error) = 0;
    virtual std::optional<std::string> GetPlacementInfos(const std::string& groupId) = 0;
    virtual std::optional<std::string> GetPlacementInfo(const std::string& placementId) = 0;
    virtual void RegisterInitPayResultListener(PurchaseCallback callback) = 0;
    virtual void Restore(RestoreCallback callback) = 0;
    virtual void SetAutoRestore(bool autoRestore) = 0;
};

} // namespace KorvSDK::InAppPurchase
