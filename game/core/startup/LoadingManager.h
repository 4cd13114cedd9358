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

    // An empty text shows the localized "loading".
    void ShowLoading(const std::string& desc = "");
    void HideLoading();
    void HideAllLoading();
    bool Showing() const { return _showingCount > 0; }
    int ShowingCount() const { return _showingCount; }

    // The live view, or null (never shown, or destroyed with its scene).
    UI::LoadingView* View() const { return _loadingView.Get(); }

private:
    UI::LoadingView* EnsureView();

    Engine::WeakPtr<UI::LoadingView> _loadingView;
    int _showingCount = 0;
};

} // namespace KestroCat::Manager
