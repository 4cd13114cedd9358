/*
 * Loads the layered settings and binds the sandbox advert and payment bridges from them. The
 * Install without arguments gets its settings from LoadSettings and hands them to the other one,
 * which does the binding.
 */
#include "sdk/pay/sandbox/SandboxInstall.h"

#include "engine/platform/Assets.h"
#include "sdk/ads/KorvConfig.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "sdk/pay/KorvPay.h"
#include "sdk/pay/sandbox/SandboxKorvPay.h"

namespace KorvSDK::Sandbox {

using KorvFramework::Utility::Settings;
using KorvSDK::InAppPurchase::KorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxKorvPay;
using KorvSDK::InAppPurchase::Sandbox::SandboxPaySettings;

void Install(const Settings& settings) {
    // Both read first, so a malformed setting binds neither bridge.
    const SandboxAdSettings ads = SandboxAdSettings::FromSettings(settings);
    const SandboxPaySettings pay = SandboxPaySettings::FromSettings(settings);
    SandboxAdsPlatform::Install(ads);
    // The factory owns a copy of the parsed settings, so it does not depend on this call's locals,
    // and each client it makes starts from the same values.
    KorvPay::SetClientFactory([pay] { return std::make_unique<SandboxKorvPay>(pay); });
}

void Install() {
    Install(LoadSettings(Engine::Assets::Root()));
}

Settings LoadSettings(const std::filesystem::path& root, std::optional<std::filesystem::path> userFile) {
    Settings::LoadOptions options;
    options.userFile = std::move(userFile);
    options.defaultsFiles = Settings::ClientDefaultsFiles(root);
    // Appended last, so sdk.toml follows the client's own defaults.
    options.defaultsFiles.push_back(KorvConfig::DefaultsFile(root));
    return Settings::Load(options);
}

} // namespace KorvSDK::Sandbox
