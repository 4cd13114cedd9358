#pragma once

#include "sdk/pay/IKorvPay.h"
#include "sdk/pay/ios/IOSKorvPay.h"
#include "sdk/pay/sandbox/SandboxOrderService.h"
#include "sdk/pay/sandbox/SandboxPaySettings.h"

#include <cstdint>
#include <memory>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::InAppPurchase::Sandbox {

// The desktop payment bridge. A purchase shows the store sheet; "Buy" creates the order at the
// sandbox payment service, so the game server can verify it like a real one, and answers every
// purchase callback with (0, "success", CommonResponse JSON, ""); "Cancel" or any failure answers
// (code, message, developerExtra, placementId) with a non-zero code. Product information comes
// from the settings. Every callback runs on the main thread, never inside the call that caused it
// except for InitIAP's, which answers at once as on Android.
class SandboxKorvPay : public IKorvPay {
public:
    // Failure codes, the same values the phone SDK reports.
    static constexpr std::int64_t kCancelled = IOSKorvPay::NPIAP_Cancel;
    static constexpr std::int64_t kFailed = IOSKorvPay::NPIAP_Failed;
    static constexpr std::int64_t kOccupied = IOSKorvPay::NPIAP_Occupied;
    static constexpr std::int64_t kNotInitialised = IOSKorvPay::NPIAP_NotInit;

    static constexpr const char* kSheetName = "SandboxStore";

    explicit SandboxKorvPay(SandboxPaySettings settings);
    ~SandboxKorvPay() override;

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

    // The store sheet's root while a purchase waits for the player or for its order.
    Engine::SceneObject* Sheet() const;
    bool AutoRestore() const { return _autoRestore; }

private:
    struct Shared;
    static void Buy(const std::shared_ptr<Shared>& shared, const SandboxProduct& product,
                    const std::string& developerExtra);

    std::shared_ptr<Shared> _shared;
    bool _autoRestore = true;
};

} // namespace KorvSDK::InAppPurchase::Sandbox
