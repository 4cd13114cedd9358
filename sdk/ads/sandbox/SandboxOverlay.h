#pragma once

#include "engine/core/WeakPtr.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}

namespace KorvSDK::Sandbox {

// The desktop bridges draw their screens (advert overlay, store sheet) on a root canvas of their
// own, sorted above every game canvas so that nothing of the game takes their taps, and kept
// across scene changes like a native SDK's window.
class SandboxOverlay {
public:
    SandboxOverlay() = delete;

    // Above every game panel, below the engine's toasts (32000), so a message stays readable.
    static constexpr int kSortingOrder = 30000;

    // A new root object `rootName` holding the template `templatePath` (below assets/Resources).
    // Null, after an engine error line, when the template is missing or broken.
    static Engine::SceneObject* Open(const std::string& rootName, std::string_view templatePath,
                                     int sortingOrder = kSortingOrder);
    // Destroys the overlay at the end of the frame; null is ignored.
    static void Close(Engine::SceneObject* root);

    // Shows an advert card: opens the overlay, finds its child `cardName` and that child's Button,
    // lays the card out with `place`, sends the button's clicks to `click` and keeps the root in
    // `view`. False, with the overlay closed again and `view` untouched, when the template or the
    // card's button is missing; the caller reports that.
    static bool ShowCard(const std::string& rootName, std::string_view templatePath,
                         std::string_view cardName,
                         const std::function<void(Engine::SceneObject& card)>& place,
                         std::function<void()> click, Engine::WeakPtr<Engine::SceneObject>& view);
};

} // namespace KorvSDK::Sandbox
