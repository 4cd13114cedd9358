#pragma once

#include <string_view>

namespace KorvSDK {

// The advertising SDK's log: "[Velto_KorvMobiSDK]: <text>" at the matching level, written only
// while KorvMobSDKVeltoPluginClient::debug is set.
class KorvUtil {
public:
    KorvUtil() = delete;

    static void Log(std::string_view value);
    static void LogWarning(std::string_view value);
    static void LogError(std::string_view value);
};

} // namespace KorvSDK
