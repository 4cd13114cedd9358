#pragma once

namespace KorvSDK {

struct KorvBannerPosition {
    KorvBannerPosition() = delete;

    static constexpr int BANNER_POSITION_TOP_CENTER = 1;
    static constexpr int BANNER_POSITION_BOTTOM_CENTER = 2;
    // A banner placed by x and y has no fixed position.
    static constexpr int NONE = -1;
};

} // namespace KorvSDK
