#pragma once

#include <string>

namespace KorvSDK {

// Every advert entity carries the native SDK's advert id.
class AdBase {
public:
    virtual ~AdBase() = default;

    const std::string& getAdId() const { return adId; }
    void setAdId(std::string value) { adId = std::move(value); }

    std::string adId;
};

} // namespace KorvSDK
