#pragma once

#include <functional>
#include <string>

namespace KorvSDK::InAppPurchase {

// The video player a placement's video material is prepared in.
class IVideoTarget {
public:
    virtual ~IVideoTarget() = default;

    virtual void SetUrl(const std::string& url) = 0;
    // Called once preparation has finished.
    virtual void AddPrepareCompleted(std::function<void()> handler) = 0;
    virtual void Prepare() = 0;
};

} // namespace KorvSDK::InAppPurchase
