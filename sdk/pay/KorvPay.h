#pragma once

#include "sdk/pay/IKorvPay.h"
#include "sdk/pay/KorvPayMode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvSDK::InAppPurchase {

// The payment SDK as the game sees it. Every operation forwards to the one platform client,
// bound when the facade is first used; without a client operations do nothing and queries
// answer none. Main thread.
class KorvPay {
public:
    using ClientFactory = std::function<std::unique_ptr<IKorvPay>()>;

    KorvPay() = delete;

    static void InitSDK(const std::string& casClientId, const std::string& misAppId, KorvPayMode mode,
                        InitCallback callback);
    static void InitIAP(const std::string& uid, const std::string& accessToken, InitCallback initCallback,
                        PurchaseCallback purchaseCallback);
    static void RegisterInitPayResultListener(PurchaseCallback callback);
    static void Purchase(const std::string& placementId, const std::string& developerExtra);
    static std::optional<std::string> GetPlacementInfo(const std::string& placementId);
    static std::optional<std::string> GetPlacementInfos(const std::string& groupId);
    static void SetAutoRestore(bool autoRestore);
    static void Restore(RestoreCallback callback);
    static void MonitorForPlacement(const std::string& placementId, CountingCallback counting,
                                    ErrorCallback error);
    static void SetDownloadListener(DownloadProgressCallback progress, DownloadDoneCallback done);
    static std::optional<std::string> GetIconAsset(const std::string& placementId);
    static std::optional<std::string> GetLoadAsset(const std::string& placementId);
    static void GetIconTexture(const std::string& placementId, TextureCallback callback);
    static void GetLoadTexture(const std::string& placementId, TextureCallback callback);
    static void GetIconVideo(const std::string& placementId, IVideoTarget* player,
                             std::function<void()> onLoaded);
    static void GetLoadVideo(const std::string& placementId, IVideoTarget* player,
                             std::function<void()> onLoaded);

    // The bound client, binding it on first use through the factory.
    static IKorvPay* client();
    // Where a build chooses its bridge (a desktop sandbox registers itself here). Takes effect at
    // the next binding; the default picks the platform's own bridge, standalone on desktop.
    static void SetClientFactory(ClientFactory factory);
    static ClientFactory DefaultClientFactory();
    // Binds this client now (nullptr binds none).
    static void BindClient(std::unique_ptr<IKorvPay> client);
    // Unbinds and restores the default factory.
    static void ResetForTesting();
};

} // namespace KorvSDK::InAppPurchase
