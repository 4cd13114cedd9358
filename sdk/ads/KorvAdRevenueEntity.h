/*
 * Carries the data of one paid impression from the platform to the revenue listener. It is a plain
 * holder that checks nothing, shared through KorvAdRevenueEntityPtr, so a change made by one
 * holder is seen by the others.
 */
#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// One paid impression.
class KorvAdRevenueEntity : public AdBase {
public:
    // The string getters return references into the entity; they stay valid only as long as it
    // lives and show later changes.
    const std::string& getPlacementId() const { return placementId; }
    // Taking the value by copy and moving it in lets a temporary be stored without copying its
    // text.
    void setPlacementId(std::string value) { placementId = std::move(value); }
    const std::string& getSource() const { return source; }
    void setSource(std::string value) { source = std::move(value); }
    const std::string& getAdNetwork() const { return adNetwork; }
    void setAdNetwork(std::string value) { adNetwork = std::move(value); }
    const std::string& getSourceId() const { return sourceId; }
    void setSourceId(std::string value) { sourceId = std::move(value); }
    // Spelled differently from its setter; callers need this exact name.
    const std::string& getAdNetwrokUnitId() const { return adNetworkUnitId; }
    void setAdNetworkUnitId(std::string value) { adNetworkUnitId = std::move(value); }
    const std::string& getAdFormat() const { return adFormat; }
    void setAdFormat(std::string value) { adFormat = std::move(value); }
    const std::string& getPrecisionType() const { return precisionType; }
    void setPrecisionType(std::string value) { precisionType = std::move(value); }
    const std::string& getCurrency() const { return currency; }
    void setCurrency(std::string value) { currency = std::move(value); }
    double getRevenue() const { return revenue; }
    void setRevenue(double value) { revenue = value; }

    std::string ToString() const;

    // The fields are public and the setters only assign, so writing a field directly has the same
    // effect.
    std::string placementId;
    std::string source;
    std::string adNetwork;
    std::string sourceId;
    std::string adNetworkUnitId;
    std::string adFormat;
    std::string precisionType;
    std::string currency;
    // Starts at 0, so a revenue that was not set looks the same as a real zero.
    double revenue = 0;
};

using KorvAdRevenueEntityPtr = std::shared_ptr<KorvAdRevenueEntity>;

} // namespace KorvSDK
