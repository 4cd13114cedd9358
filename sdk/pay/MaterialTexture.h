#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace KorvSDK::InAppPurchase {

// The bytes of a cached promotional image, as loaded from its file; the renderer decodes them.
struct MaterialTexture {
    std::string url;
    std::vector<std::uint8_t> bytes;
};

} // namespace KorvSDK::InAppPurchase
