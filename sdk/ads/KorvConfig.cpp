#include "sdk/ads/KorvConfig.h"

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace KorvSDK {

namespace {

std::string Read(const KorvFramework::Utility::Settings& settings, const char* key) {
    return settings.TryGetString(std::string("ads.") + key).value_or("");
}

} // namespace

KorvConfig KorvConfig::FromSettings(const KorvFramework::Utility::Settings& settings) {
    return KorvConfig{Read(settings, "korvmobiApiToken_droid"), Read(settings, "korvmobiAppKey_droid"),
                      Read(settings, "korvmobiApiToken_iOS"), Read(settings, "korvmobiAppKey_iOS")};
}

std::filesystem::path KorvConfig::DefaultsFile(const std::filesystem::path& root) {
    return root / "config" / "sdk.toml";
}

KorvConfig KorvConfig::Load() {
    try {
        KorvFramework::Utility::Settings::LoadOptions options;
        options.defaultsFiles = {DefaultsFile(Engine::Assets::Root())};
        return FromSettings(KorvFramework::Utility::Settings::Load(options));
    } catch (const std::exception& error) {
        Engine::Log::Error("KorvConfig could not be loaded: {}", error.what());
        return {};
    }
}

} // namespace KorvSDK
