#pragma once

#include "framework/KorvEntry.h"
#include "framework/ui/BasePanel.h"
#include "framework/ui/UIManager.h"

namespace KestroCat::Panel {

// Opening and closing of the screens that live directly under the interface root and are
// destroyed when closed, so each opening builds a fresh instance.
template <class T>
struct PanelOpener {
    static T* Open() {
        KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager();
        return uiManager != nullptr ? uiManager->ShowPanel<T>() : nullptr;
    }
    static void Close() {
        if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
            uiManager->ClosePanel<T>(true);
        }
    }
};

} // namespace KestroCat::Panel
