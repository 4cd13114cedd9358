#pragma once

#include "game/core/ui/IToastPresenter.h"

#include <memory>
#include <string>

namespace KestroCat::UI {

// The managers' way to the toast display. Until a presenter is installed (tests, the
// headless server side) each toast is written to the engine log instead, so no message is
// lost silently. Main thread only.
class GameToast {
public:
    GameToast() = delete;

    static void SetPresenter(std::shared_ptr<IToastPresenter> presenter);
    static void Show(const std::string& text);
    static void ShowCenter(const std::string& text, double seconds);
};

} // namespace KestroCat::UI
