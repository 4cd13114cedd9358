#include "framework/net/rest/IClientVo.h"

namespace KorvFramework::Network {

std::string IClientVo::AppEnvFor(GameEnvType env) {
    // The server numbers environments the other way round from the build.
    switch (env) {
    case GameEnvType::Debug:
        return "2";
    case GameEnvType::Pre:
        return "1";
    case GameEnvType::Release:
        return "0";
    }
    return "";
}

} // namespace KorvFramework::Network
