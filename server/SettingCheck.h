#pragma once

#include "framework/util/Settings.h"

#include <cstdint>
#include <string_view>

namespace KestroCatServer {

// Range and shape checks on top of the typed getters of the settings. Every failure is a
// SettingsError whose text names the key the way the typed getters do
// ("setting \"server.http_listen\" ...") and never the value, so secrets stay out of logs.
struct SettingCheck {
    SettingCheck() = delete;

    [[noreturn]] static void Fail(std::string_view key, std::string_view problem);

    static int64_t Int(const KorvFramework::Utility::Settings& settings, std::string_view key, int64_t min,
                       int64_t max);
    static double Number(const KorvFramework::Utility::Settings& settings, std::string_view key, double min,
                         double max);
};

} // namespace KestroCatServer
