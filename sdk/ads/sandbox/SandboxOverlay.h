#pragma once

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
};

} // namespace KorvSDK::Sandbox
