/*
 * Forwards the socket's holds to the shared LoadingManager, where they count together with all
 * other holds.
 */
#include "game/core/startup/LoadingOverlay.h"

#include "game/core/startup/LoadingManager.h"

namespace KestroCat::Manager {

void LoadingOverlay::ShowLoading(const std::string& desc) {
    LoadingManager::Instance().ShowLoading(desc);
}

void LoadingOverlay::HideLoading() {
    LoadingManager::Instance().HideLoading();
}

} // namespace KestroCat::Manager
