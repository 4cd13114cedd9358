#pragma once

#include "framework/GameEnvType.h"

#include <string>

namespace KorvFramework::Network {

// The client description sent as the "clientVo" header.
class IClientVo {
public:
    virtual ~IClientVo() = default;
    // "2" for Debug, "1" for Pre, "0" for Release; empty for any other value.
    virtual std::string appEnv() const = 0;

    static std::string AppEnvFor(GameEnvType env);
};

} // namespace KorvFramework::Network
