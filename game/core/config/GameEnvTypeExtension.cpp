/*
 * Maps an environment to its host through the installed settings.
 */
#include "game/core/config/GameEnvTypeExtension.h"

#include "engine/core/Log.h"
#include "game/core/config/GameServiceSettings.h"

namespace KestroCat::Config {

std::string GameEnvTypeExtension::PlatformHost(KorvFramework::GameEnvType env) {
    // Only a null pointer is an error; a known environment with an empty host returns "" unlogged.
    if (const std::string* host = GameServiceSettings::Current().HostOf(env)) {
        return *host;
    }
    Engine::Log::Error("{}", EnvError);
    return EnvError;
}

} // namespace KestroCat::Config
