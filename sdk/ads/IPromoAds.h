/*
 * Contract for promotion adverts whose title and video address are handed out as text, so that the
 * interface layer can draw them. Because the drawing happens there, the caller reports
 * impressions, clicks and failed shows back through these methods.
 */
#pragma once

#include "engine/core/CallbackList.h"

#include <functional>
#include <string>

namespace KorvSDK {

class IPromoAds {
public:
    using LoadSuccess = std::function<void()>;
    using LoadFailure = std::function<void(int code, std::string msg)>;

    virtual ~IPromoAds() = default;

    // The two callbacks belong to this call, so separate loads can have separate handlers.
    virtual void Load(const std::string& placementId, LoadSuccess success, LoadFailure failure) = 0;
    virtual void CacheCurAd(const std::string& placementId) = 0;
    virtual bool IsAvailable(const std::string& placementId) = 0;
    virtual void TrackImpression(const std::string& placementId) = 0;
    virtual void Click(const std::string& placementId) = 0;
    virtual std::string Title(const std::string& placementId) = 0;
    virtual std::string VideoUrl(const std::string& placementId) = 0;
    virtual std::string Info(const std::string& placementId) = 0;
    virtual void WillShow(const std::string& placementId) = 0;
    virtual void FailedShow(const std::string& placementId, const std::string& errorMsg) = 0;

    // (advert description as JSON text, placement id)
    Engine::CallbackList<std::string, std::string> OnAdFetched;
};

} // namespace KorvSDK
