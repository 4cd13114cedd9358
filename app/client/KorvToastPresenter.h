#pragma once

#include "game/core/ui/IToastPresenter.h"

namespace KestroCat::App {

// The game's toasts on the framework's toast display.
class KorvToastPresenter : public UI::IToastPresenter {
public:
    void Show(const std::string& text) override;
    void ShowCenter(const std::string& text, double seconds) override;
};

} // namespace KestroCat::App
