/*
 * Forwards toasts to one shared presenter, or logs them while none is set.
 */
#include "game/core/ui/GameToast.h"

#include "engine/core/Log.h"

namespace KestroCat::UI {

namespace {

// Created on first use, so it is ready whenever SetPresenter is first called.
std::shared_ptr<IToastPresenter>& Presenter() {
    static std::shared_ptr<IToastPresenter> presenter;
    return presenter;
}

} // namespace

void GameToast::SetPresenter(std::shared_ptr<IToastPresenter> presenter) {
    Presenter() = std::move(presenter);
}

void GameToast::Show(const std::string& text) {
    // The local copy keeps the presenter alive during the call, even if SetPresenter replaces it
    // meanwhile.
    if (auto presenter = Presenter()) {
        presenter->Show(text);
        return;
    }
    Engine::Log::Info("[Toast] {}", text);
}

void GameToast::ShowCenter(const std::string& text, double seconds) {
    if (auto presenter = Presenter()) {
        presenter->ShowCenter(text, seconds);
        return;
    }
    Engine::Log::Info("[Toast] {} ({} s)", text, seconds);
}

} // namespace KestroCat::UI
