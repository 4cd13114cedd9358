#pragma once

#include <functional>
#include <string>

namespace KorvSDK {

// The on-screen promotion advert: a surviving screen with a video, a title and click buttons.
// The interface layer provides it; PromoAd drives it.
class IPromoAdView {
public:
    virtual ~IPromoAdView() = default;

    // Off screen at (-5000, -5000) until a video is ready; Park also stops the video.
    virtual void Park() = 0;
    virtual void SetActive(bool active) = 0;
    // Prepares the video; once prepared it loops and the view returns to its saved position.
    virtual void PlayVideo(const std::string& url) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // Replaces the listeners of the click button and the video button.
    virtual void SetClickHandler(std::function<void()> handler) = 0;
};

} // namespace KorvSDK
