#pragma once

#include "game/core/socket/ILoadingOverlay.h"

namespace KestroCat::Manager {

// The socket's loading overlay: the holds of the game-wide loading manager.
class LoadingOverlay : public Socket::ILoadingOverlay {
public:
    void ShowLoading(const std::string& desc) override;
    void HideLoading() override;
};

} // namespace KestroCat::Manager
