/*
 * Gathers what is known of one rewarded video: its placement, title, icon, links and measurements.
 * It is plain data with a getter and a setter for each field and no checks between them, so
 * related values such as width and height can be set separately. Records are shared by pointer,
 * and a change made by one holder is seen by the others.
 */
#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// A rewarded video; sizes and duration are text as the native SDK reports them.
class QuibVideo : public AdBase {
public:
    // Getters return references into the record, valid while it lives; take a copy before handing
    // the text to something that outlasts it.
    const std::string& getPlacementId() const { return placementId; }
    // Setters take their text by value and move it in, so a temporary is not copied again.
    void setPlacementId(std::string value) { placementId = std::move(value); }
    const std::string& getTitle() const { return title; }
    void setTitle(std::string value) { title = std::move(value); }
    const std::string& getIconImg() const { return iconImg; }
    void setIconImg(std::string value) { iconImg = std::move(value); }
    const std::string& getIconWidth() const { return iconWidth; }
    void setIconWidth(std::string value) { iconWidth = std::move(value); }
    const std::string& getIconHeight() const { return iconHeight; }
    void setIconHeight(std::string value) { iconHeight = std::move(value); }
    const std::string& getLinkUrl() const { return linkUrl; }
    void setLinkUrl(std::string value) { linkUrl = std::move(value); }
    const std::string& getVideoUrl() const { return videoUrl; }
    void setVideoUrl(std::string value) { videoUrl = std::move(value); }
    // Text like the sizes: convert it before doing arithmetic, and allow for the empty string it
    // holds until set.
    const std::string& getVideoTime() const { return videoTime; }
    void setVideoTime(std::string value) { videoTime = std::move(value); }
    const std::string& getVideoWidth() const { return videoWidth; }
    void setVideoWidth(std::string value) { videoWidth = std::move(value); }
    const std::string& getVideoHeight() const { return videoHeight; }
    void setVideoHeight(std::string value) { videoHeight = std::move(value); }
    const std::string& getLocalCacheUrl() const { return localCacheUrl; }
    void setLocalCacheUrl(std::string value) { localCacheUrl = std::move(value); }

    std::string placementId;
    std::string title;
    std::string iconImg;
    std::string iconWidth;
    std::string iconHeight;
    std::string linkUrl;
    std::string videoUrl;
    std::string videoTime;
    std::string videoWidth;
    std::string videoHeight;
    // Kept apart from videoUrl; setting one leaves the other as it was.
    std::string localCacheUrl;
};

using QuibVideoPtr = std::shared_ptr<QuibVideo>;

} // namespace KorvSDK
