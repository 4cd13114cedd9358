#include "app/client/ClientSettings.h"

#include "app/client/GameWiring.h"
#include "engine/platform/DataDirectory.h"

#include <fmt/format.h>

namespace KestroCat::App {

using KorvFramework::Utility::Settings;

Settings ClientSettings::Load(const std::filesystem::path& root,
                              const std::optional<std::filesystem::path>& userFile, bool readEnvironment) {
    Settings::LoadOptions options;
    options.defaultsFiles = Settings::ClientDefaultsFiles(root);
    options.defaultsFiles.push_back(root / "config" / "client.toml");
    options.defaultsFiles.push_back(root / "config" / "sdk.toml");
    options.userFile = userFile;
    options.searchDefaultUserFile = !userFile.has_value() && readEnvironment;
    options.readEnvironment = readEnvironment;
    return Settings::Load(options);
}

bool ClientSettings::WantsLocal(const Settings& settings) {
    const char* key = "hosts.release";
    switch (GameWiring::EnvFrom(settings)) {
    case KorvFramework::GameEnvType::Debug:
        key = "hosts.debug";
        break;
    case KorvFramework::GameEnvType::Pre:
        key = "hosts.pre";
        break;
    case KorvFramework::GameEnvType::Release:
        break;
    }
    return settings.TryGetString(key).value_or("").empty();
}

void ClientSettings::Check(const Settings& settings) {
    settings.RequireLength("transport.key", 8);
    const auto inRange = [&](const char* key, int64_t low, int64_t high) {
        if (!settings.Has(key)) {
            return;
        }
        const int64_t value = settings.GetInt(key);
        if (value < low || value > high) {
            throw KorvFramework::Utility::SettingsError(fmt::format(
                "setting \"{}\" must be between {} and {}, it is {} (set it in the settings file or {})", key,
                low, high, value, Settings::EnvironmentName(key)));
        }
    };
    inRange("transport.port", 1, 65535);
    inRange("client.window_width", 1, 16384);
    inRange("client.window_height", 1, 16384);
}

std::filesystem::path ClientSettings::DataDir(const Settings& settings) {
    const std::string configured = settings.TryGetString("client.data_dir").value_or("");
    return configured.empty() ? Engine::DataDirectory::Get() : std::filesystem::path(configured);
}

} // namespace KestroCat::App
