#pragma once

#include <memory>

namespace Engine {
class SceneObject;
class Tween;
} // namespace Engine

namespace KorvFramework {

// The scale-and-fade every panel shows and hides with (BasePanel owns one). The fade runs on a
// CanvasGroup of the panel's root, added when it has none; the scale on the root's child "Content"
// when there is one, so the dark mask keeps covering the screen, else on the root. Nothing here blocks
// input: a panel takes taps from the frame it is shown, and a leaving one lets them pass from the frame
// it was hidden. With motion off both ends are reached at once and the object is hidden on the frame
// it is asked to be, as without any transition. Main thread.
class PanelTransition {
public:
    static constexpr float AppearSeconds = 0.2f;
    static constexpr float LeaveSeconds = 0.15f;
    // The scale an appearing panel grows from and a leaving one shrinks to.
    static constexpr float SmallScale = 0.92f;
    // Added to the name of a panel that leaves before it is destroyed (from the next frame, when a
    // destroyed object would be gone), so that no path finds it while it fades and a new instance of
    // the panel has the name to itself.
    static constexpr const char* LeavingSuffix = "~leaving";

    PanelTransition() = default;
    PanelTransition(const PanelTransition&) = delete;
    PanelTransition& operator=(const PanelTransition&) = delete;

    // Activates the object and plays the appearing, ending a leaving that is playing.
    void Appear(Engine::SceneObject& root);
    // Deactivates the object: at once with motion off or when it is not on screen, else when the fade
    // ends.
    void Leave(Engine::SceneObject& root);
    // Destroys the object (at the end of a frame): once its leaving has ended when one plays, else now.
    void Destroy(Engine::SceneObject& root);
    bool Leaving() const;

private:
    struct Leave;

    void Stop();

    std::shared_ptr<Engine::Tween> _tween;
    std::shared_ptr<struct Leave> _leave;
};

} // namespace KorvFramework
