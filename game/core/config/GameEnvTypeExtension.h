#pragma once

#include "framework/GameEnvType.h"

#include <string>

namespace KestroCat::Config {

class GameEnvTypeExtension {
public:
    GameEnvTypeExtension() = delete;

    static constexpr const char* EnvError = "环境错误";

    // The game API base URL of `env`. A value outside the three environments is logged and
    // yields the error text itself, so the requests built on it fail at the HTTP layer.
    static std::string PlatformHost(KorvFramework::GameEnvType env);
};

} // namespace KestroCat::Config
