#include "app/client/ClientSettings.h"

#include "app/client/GameWiring.h"
#include "engine/platform/DataDirectory.h"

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

std::filesystem::path ClientSettings::DataDir(const Settings& settings) {
    const std::string configured = settings.TryGetString("client.data_dir").value_or("");
    return configured.empty() ? Engine::DataDirectory::Get() : std::filesystem::path(configured);
}

} // namespace KestroCat::App
