#pragma once

#include "engine/core/WeakPtr.h"
#include "framework/Singleton.h"

#include <string>

namespace KestroCat::UI {
class LoadingView;
}

namespace KestroCat::Manager {

// The game-wide loading overlay with hold counting: every ShowLoading is one hold, every
// HideLoading releases one, and the overlay is hidden when none is left. Main thread only.
class LoadingManager : public KorvFramework::Singleton<LoadingManager> {
public:
    static constexpr const char* LayerName = "UI";

    // An empty text shows the localized "loading"; while a way out is offered, its text stays.
    void ShowLoading(const std::string& desc = "");
    void HideLoading();
    void HideAllLoading();
    bool Showing() const { return _showingCount > 0; }
    int ShowingCount() const { return _showingCount; }

    // A way out while the start cannot go on: the view shows `desc` and its quit button, and stays
    // shown whatever the holds do, until WithdrawQuit. Holds are neither taken nor released.
    void OfferQuit(const std::string& desc);
    void WithdrawQuit();
    bool QuitOffered() const { return _quitOffered; }

    // The live view, or null (never shown, or destroyed with its scene).
    UI::LoadingView* View() const { return LiveView(); }

private:
    UI::LoadingView* LiveView() const;
    UI::LoadingView* EnsureView();

    Engine::WeakPtr<UI::LoadingView> _loadingView;
    int _showingCount = 0;
    bool _quitOffered = false;
    std::string _quitDesc;
};

} // namespace KestroCat::Manager
