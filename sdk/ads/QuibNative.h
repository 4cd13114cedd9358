/*
 * Holds the texts, links and rating of one native advert as plain data with accessors. Records
 * travel by shared pointer, so holders of the same one see each other's changes.
 */
#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// A native advert's content.
class QuibNative : public AdBase {
public:
    // The string getters return references into the record: they end with it and show later
    // changes, so copy the text to keep it.
    const std::string& getPlacementId() const { return placementId; }
    void setPlacementId(std::string value) { placementId = std::move(value); }
    const std::string& getTitle() const { return title; }
    void setTitle(std::string value) { title = std::move(value); }
    const std::string& getImageUrl() const { return imageUrl; }
    void setImageUrl(std::string value) { imageUrl = std::move(value); }
    const std::string& getLinkUrl() const { return linkUrl; }
    void setLinkUrl(std::string value) { linkUrl = std::move(value); }
    const std::string& getIconUrl() const { return iconUrl; }
    void setIconUrl(std::string value) { iconUrl = std::move(value); }
    const std::string& getDesc() const { return desc; }
    void setDesc(std::string value) { desc = std::move(value); }
    float getRating() const { return rating; }
    void setRating(float value) { rating = value; }

    std::string ToString() const;

    std::string placementId;
    std::string title;
    std::string imageUrl;
    std::string linkUrl;
    std::string iconUrl;
    std::string desc;
    // Starts at zero, so a rating that was not set looks the same as a real zero.
    float rating = 0;
};

using QuibNativePtr = std::shared_ptr<QuibNative>;

} // namespace KorvSDK
