#pragma once

#include "sdk/ads/IKorvMobVeltoPlugin.h"

#include <mutex>

namespace KorvSDK::iOS {

// The iOS plugin: switches and initialisation go to the native SDK; revenue reports arrive as
// JSON at OnAdRevenueListener, on the native SDK's thread.
class KorvMobSDKVeltoPlugin : public IKorvMobVeltoPlugin {
public:
    void SetTestMode() override;
    void SetDebug(bool debug) override;
    void ShowDebugView() override;
    void SetMuted(bool muted) override;
    void Init(const std::string& token, const std::string& appKey) override;
    void Init(const KorvConfig& config) override;
    void RegisterAdRevenueListener(RevenueCallback callback) override;

    static void OnAdRevenueListener(const char* json);
    // Fields by name; throws nlohmann's errors for text that is not such a record.
    static KorvAdRevenueEntityPtr ParseRevenue(const std::string& json);

private:
    inline static std::mutex _callbackMutex;
    inline static RevenueCallback adRevenueCallback;
};

} // namespace KorvSDK::iOS
