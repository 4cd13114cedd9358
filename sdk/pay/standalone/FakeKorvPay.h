/*
 * Declares an IKorvPay whose methods can be called in any order with no effect, since the class
 * adds no fields and its definitions are empty or return std::nullopt.
 */
#pragma once

#include "sdk/pay/IKorvPay.h"

namespace KorvSDK::InAppPurchase {

// Does nothing at all; for tests and builds that must not even log.
class FakeKorvPay : public IKorvPay {
public:
    // The callback is not called, neither for success nor for failure, so code that waits for it
    // before going on does not get past this step.
    void Init(const std::string& casClientId, const std::string& misAppId, int mode,
              InitCallback callback) override;
    void InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                 PurchaseCallback purchaseCallback) override;
    void Purchase(const std::string& placementId, const std::string& developerExtra) override;
    void SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done) override;
    // An empty optional is the answer for any placement id, so callers must handle the no-value
    // case.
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
    // No restore result is delivered, even after SetAutoRestore(true), which stores nothing.
    void Restore(RestoreCallback callback) override;
    void SetAutoRestore(bool autoRestore) override;
};

} // namespace KorvSDK::InAppPurchase
