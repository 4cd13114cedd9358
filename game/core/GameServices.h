#pragma once

#include "framework/ServiceRoot.h"

namespace KestroCat::Manager {

// Adds the game's services to `root` in the order they are built: the event bus and the REST
// client, the endpoints, the analytics event log and the advert helper, the state store, then the
// managers, each after the ones it uses. The root destroys them in reverse. The client's
// composition root and the game tests' fixtures both build through this list. Main thread.
void AddGameServices(KorvFramework::ServiceRoot& root);

} // namespace KestroCat::Manager
