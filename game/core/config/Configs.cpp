/*
 * Resolves the running environment to its base URL on every call, caching nothing.
 */
#include "game/core/config/Configs.h"

#include "framework/KorvEntry.h"
#include "game/core/config/GameEnvTypeExtension.h"

namespace KestroCat::Config {

std::string Configs::BaseUrl() {
    return GameEnvTypeExtension::PlatformHost(KorvFramework::KorvEntry::env);
}

} // namespace KestroCat::Config
