#pragma once

#include "engine/core/Subscription.h"
#include "framework/GameEnvType.h"
#include "framework/util/Settings.h"

namespace KestroCat::App {

// Hands the settings to the game and connects the game's seams to their implementations:
// service settings, toasts, the socket's loading overlay, the REST token refresher and
// certificates, the screens and the back key. ClientServices calls InstallStartup first, Install
// once the managers are built, and Uninstall at teardown. Main thread.
class GameWiring {
public:
    GameWiring() = delete;

    // Returns the back key's binding, which lasts as long as the caller keeps it.
    static Engine::Subscription Install(const KorvFramework::Utility::Settings& settings);
    // What the entry object's start-up needs, so it runs before the entry object is created: the
    // environment, the analytics identifiers (a bad one is logged naming its key, and only its
    // service stays off) and the start-up hook that starts the analytics services.
    static void InstallStartup(const KorvFramework::Utility::Settings& settings);
    // The environment named by the setting "env"; Release when unset or unknown.
    static KorvFramework::GameEnvType EnvFrom(const KorvFramework::Utility::Settings& settings);
    // Removes what Install set that points at objects tests tear down.
    static void Uninstall();
};

} // namespace KestroCat::App
