#pragma once

namespace KorvSDK {

// Layouts of native adverts.
struct KorvMobiTemplate {
    KorvMobiTemplate() = delete;

    static constexpr int ICON = 1;
    static constexpr int FEED = 2;
    static constexpr int SIMPLE_FEED = 3;
    static constexpr int BOTTOM_INSTALL = 4;
};

} // namespace KorvSDK
