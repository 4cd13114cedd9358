#pragma once

#include "sdk/ads/IKorvMobVeltoPlugin.h"

#include <atomic>
#include <memory>
#include <string>

namespace KorvSDK {

// The advertising SDK's entry object: initialisation and global switches. Main thread.
class KorvMobSDKVeltoPluginClient {
public:
    // Gates every log line of the SDK.
    static inline std::atomic<bool> debug{false};

    // The single instance, bound to the platform's plugin object on first use.
    static KorvMobSDKVeltoPluginClient& GetKorvMobSDKVeltoPluginClient();
    static void ResetForTesting();

    // Loads KorvConfig and passes it to the platform, then starts the SDK's main-thread queue.
    void Init();
    void Init(const std::string& apiToken, const std::string& appKey);
    void SetDebug(bool value);
    void SetTestMode();
    void SetMuted(bool muted);
    void ShowDebugView();
    std::string GetVersion() const;
    void RegisterAdRevenueListener(RevenueCallback callback);
    // Both go to the Android plugin object, whatever the platform.
    void WaitAdCacheForSuccess(const std::string& placementId, KorvWaitBack callback);
    void RemoveWaitAdCacheListener(const std::string& placementId);

    bool inited = false;
    std::shared_ptr<IKorvMobVeltoPlugin> client;

private:
    KorvMobSDKVeltoPluginClient() = default;
    void Started();
};

} // namespace KorvSDK
