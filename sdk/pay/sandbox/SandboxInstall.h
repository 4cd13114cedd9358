#pragma once

#include "framework/util/Settings.h"

#include <filesystem>
#include <optional>

namespace KorvSDK::Sandbox {

// Binds the desktop bridges: the sandbox rewarded video and interstitial for advert facades made
// afterwards (AdsPlatform::Set) and the sandbox payment client for KorvPay (SetClientFactory).
// Reads [ads.sandbox], [pay.sandbox] and, for the order service's default address, game.host.
// Throws SettingsError when a value is malformed. Main thread, before the game creates its SDK
// objects.
void Install(const KorvFramework::Utility::Settings& settings);
// The same with the client's settings layers plus config/sdk.toml under the asset root.
void Install();
// The settings Install() reads: shared.toml, kestrocat.toml and sdk.toml under `root`, then the
// user file (the given one, else the default user file when it exists), then KESTROCAT_* variables.
KorvFramework::Utility::Settings LoadSettings(const std::filesystem::path& root,
                                              std::optional<std::filesystem::path> userFile = std::nullopt);

} // namespace KorvSDK::Sandbox
