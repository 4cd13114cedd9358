#pragma once

#include <cstdint>

namespace KorvSDK {

// A banner size. Negative values are markers for the native SDK, not pixels.
struct AdSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const AdSize&) const = default;

    static const AdSize BANNER;
    static const AdSize LARGEBANNER;
    static const AdSize MEDIUM_RECTANGLE_BANNER;
    static const AdSize SMART_BANNER;
};

inline const AdSize AdSize::BANNER{320, 50};
inline const AdSize AdSize::LARGEBANNER{320, 100};
inline const AdSize AdSize::MEDIUM_RECTANGLE_BANNER{300, 250};
inline const AdSize AdSize::SMART_BANNER{-2, -1};

} // namespace KorvSDK
