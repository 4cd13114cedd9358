#pragma once

#include "engine/core/Subscription.h"
#include "framework/ServiceRoot.h"
#include "framework/util/Settings.h"

namespace KestroCat::App {

// The client's composition root: builds the services the game reaches through Instance() in one
// fixed order, from the settings, and tears them down in reverse when it is destroyed. The order
// (see ClientServices.cpp): the environment first, then the event bus, the REST client and the
// managers, then the game's seams (GameWiring) and the SDK bridges, and last the entry object,
// whose creation starts the analytics, which therefore see the configured environment.
//
// Main thread, after the engine was initialised (the entry object is a scene object); one root at
// a time. Throws what reading the settings throws (SettingsError for a malformed SDK setting),
// after tearing down what it had built.
//
// Teardown leaves the scene alone: scene objects (the entry object, panels, the socket link) stay
// until the engine drops them, and no frame may run after the services are gone. A test that keeps
// the engine going tears the scene down first (Engine::Application::ResetForTesting), then this.
class ClientServices {
public:
    struct Options {
        // Binds the desktop SDK bridges from the settings; tests that bind their own leave it off.
        bool sandboxBridges = true;
    };

    explicit ClientServices(const KorvFramework::Utility::Settings& settings)
        : ClientServices(settings, {}) {}
    ClientServices(const KorvFramework::Utility::Settings& settings, Options options);
    ~ClientServices() = default;
    ClientServices(const ClientServices&) = delete;
    ClientServices& operator=(const ClientServices&) = delete;

private:
    KorvFramework::ServiceRoot _root;
    // Escape and the phone's back key; ended in the teardown, in order with the wiring.
    Engine::Subscription _backKey;
};

} // namespace KestroCat::App
