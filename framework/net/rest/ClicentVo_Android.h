#pragma once

#include "framework/net/rest/IClientVo.h"

#include <optional>

namespace KorvFramework::Network {

// The client description of a device build (the one the REST client sends).
class ClicentVo_Android : public IClientVo {
public:
    // Follows the build's environment (KorvEntry::env).
    ClicentVo_Android() = default;
    explicit ClicentVo_Android(GameEnvType env) : _env(env) {}

    std::string appEnv() const override;

private:
    std::optional<GameEnvType> _env;
};

} // namespace KorvFramework::Network
