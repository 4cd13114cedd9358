/*
 * Holds the version text as a compile-time constant.
 */
#pragma once

namespace KorvSDK {

struct Version {
    Version() = delete;

    // A C string: compare its content, since == would compare addresses.
    static constexpr const char* VERSION = "20230417";
};

} // namespace KorvSDK
