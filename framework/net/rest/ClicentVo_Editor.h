#pragma once

#include "framework/net/rest/IClientVo.h"

#include <optional>

namespace KorvFramework::Network {

// The client description of an editor build; same values as on a device.
class ClicentVo_Editor : public IClientVo {
public:
    // Follows the build's environment (KorvEntry::env).
    ClicentVo_Editor() = default;
    explicit ClicentVo_Editor(GameEnvType env) : _env(env) {}

    std::string appEnv() const override;

private:
    std::optional<GameEnvType> _env;
};

} // namespace KorvFramework::Network
