#include "game/core/InitHelper.h"

#include "engine/core/Log.h"
#include "store/analytics/AdjustHelper.h"
#include "store/analytics/FacebookHelper.h"
#include "store/analytics/JsFirebaseManager.h"

#include <exception>

namespace KestroCat::Manager {

namespace {

// Analytics never stops the game: a service that fails to start is logged and the next one
// starts all the same.
void Start(const char* service, void (*init)()) {
    try {
        init();
    } catch (const std::exception& error) {
        Engine::Log::Error("{} could not start: {}", service, error.what());
    }
}

} // namespace

void InitHelper::Init() {
    Start("Adjust", &Analytics::AdjustHelper::Init);
    Start("Facebook", &Analytics::FacebookHelper::Init);
    Start("Firebase", &Analytics::JsFirebaseManager::Init);
}

} // namespace KestroCat::Manager
