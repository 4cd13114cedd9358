/*
 * Callback types and the contract for the platform's advert plugin, which covers settings that
 * belong to no single advert.
 */
#pragma once

#include "sdk/ads/KorvAdRevenueEntity.h"
#include "sdk/ads/KorvConfig.h"

#include <functional>
#include <string>

namespace KorvSDK {

using RevenueCallback = std::function<void(KorvAdRevenueEntityPtr revenue)>;
using KorvWaitBack = std::function<void(std::string text)>;

// The platform's plugin object: initialisation and global switches.
class IKorvMobVeltoPlugin {
public:
    virtual ~IKorvMobVeltoPlugin() = default;

    virtual void SetTestMode() = 0;
    virtual void SetDebug(bool debug) = 0;
    virtual void ShowDebugView() = 0;
    virtual void SetMuted(bool muted) = 0;
    // Initialisation takes either a token with an app key or a whole KorvConfig.
    virtual void Init(const std::string& token, const std::string& appKey) = 0;
    virtual void Init(const KorvConfig& config) = 0;
    // The callback receives a shared pointer, so a listener may keep the entity after it returns.
    virtual void RegisterAdRevenueListener(RevenueCallback callback) = 0;
};

} // namespace KorvSDK
