#pragma once

#include "framework/util/Settings.h"

#include <filesystem>
#include <string>

namespace KorvSDK {

// The advertising service's API token and application key per platform. Deployment values:
// read from the settings section [ads] (config/sdk.toml, a user file, KESTROCAT_ADS_* variables).
struct KorvConfig {
    std::string korvmobiApiToken_droid;
    std::string korvmobiAppKey_droid;
    std::string korvmobiApiToken_iOS;
    std::string korvmobiAppKey_iOS;

    // Missing keys read as empty strings.
    static KorvConfig FromSettings(const KorvFramework::Utility::Settings& settings);
    // The settings layers under the asset root: config/sdk.toml, the user file, the environment.
    // A missing or broken settings file gives an empty configuration and an error line.
    static KorvConfig Load();
    static std::filesystem::path DefaultsFile(const std::filesystem::path& root);
};

} // namespace KorvSDK
