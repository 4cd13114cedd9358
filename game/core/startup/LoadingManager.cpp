#include "game/core/startup/LoadingManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/startup/LoadingView.h"

namespace KestroCat::Manager {

UI::LoadingView* LoadingManager::LiveView() const {
    UI::LoadingView* view = _loadingView.Get();
    // A view that goes with a scene being replaced counts as gone already.
    if (view == nullptr || view->IsDestroying() || view->GetSceneObject()->IsDestroying()) {
        return nullptr;
    }
    return view;
}

UI::LoadingView* LoadingManager::EnsureView() {
    if (UI::LoadingView* view = LiveView()) {
        return view;
    }
    KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager();
    if (uiManager == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* object = uiManager->ShowUI<UI::LoadingView>(LayerName);
    if (object == nullptr) {
        return nullptr;
    }
    _loadingView = object->GetComponent<UI::LoadingView>();
    if (!_loadingView.Get()) {
        Engine::Log::Error("LoadingView template has no LoadingView component");
        Engine::SceneObject::Destroy(object);
        return nullptr;
    }
    // The view that took the place of one lost with its scene starts with the holds still
    // outstanding; both callers show it with its text next, and an offered way out comes with it.
    if (_quitOffered) {
        _loadingView->SetQuitShown(true);
    }
    return LiveView();
}

void LoadingManager::ShowLoading(const std::string& desc) {
    // While a way out is offered its text stays: it says why the start cannot go on, and a later
    // hold (a login attempt retried) would cover it with a plain "loading".
    const std::string text = _quitOffered ? _quitDesc
                             : desc.empty()
                                 ? KorvFramework::Extensions::LocalizationExtension::Localization("loading")
                                 : desc;
    const bool hadView = LiveView() != nullptr;
    UI::LoadingView* view = EnsureView();
    if (view != nullptr) {
        if (_showingCount == 0 || !hadView) {
            view->ShowLoading(text);
        } else {
            view->UpdateDesc(text);
        }
    }
    ++_showingCount;
}

void LoadingManager::HideLoading() {
    UI::LoadingView* view = LiveView();
    if (view == nullptr) {
        // Holds of a view lost with its scene still count; only the drawing is gone.
        if (_showingCount > 0) {
            --_showingCount;
        }
        return;
    }
    if (_showingCount > 0) {
        --_showingCount;
    }
    if (_showingCount == 0 && !_quitOffered) {
        view->HiddenLoading();
    }
}

void LoadingManager::HideAllLoading() {
    _showingCount = 0;
    if (UI::LoadingView* view = LiveView(); view != nullptr && !_quitOffered) {
        view->HiddenLoading();
    }
}

void LoadingManager::OfferQuit(const std::string& desc) {
    _quitOffered = true;
    _quitDesc = desc;
    if (UI::LoadingView* view = EnsureView()) {
        view->ShowLoading(desc);
        view->SetQuitShown(true);
    }
}

void LoadingManager::WithdrawQuit() {
    if (!_quitOffered) {
        return;
    }
    _quitOffered = false;
    _quitDesc.clear();
    if (UI::LoadingView* view = LiveView()) {
        view->SetQuitShown(false);
        if (_showingCount == 0) {
            view->HiddenLoading();
        }
    }
}

} // namespace KestroCat::Manager
