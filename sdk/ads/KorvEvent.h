#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// The outcome of a native advert request.
class KorvEvent : public AdBase {
public:
    std::int32_t getCode() const { return code; }
    void setCode(std::int32_t value) { code = value; }
    const std::string& getMessage() const { return message; }
    void setMessage(std::string value) { message = std::move(value); }

    std::int32_t code = 0;
    std::string message;
};

using KorvEventPtr = std::shared_ptr<KorvEvent>;

} // namespace KorvSDK
