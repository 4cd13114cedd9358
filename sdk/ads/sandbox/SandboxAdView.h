#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace KorvSDK::Sandbox {

// Plays one desktop advert on the overlay built from Prefabs/Sandbox/AdOverlay; it sits on the
// overlay's root canvas and closing destroys that root. It counts down in
// game time, fills the progress bar, and reports what the player does. Every callback runs on the
// main thread, each at most once per showing, and none after the overlay has closed.
class SandboxAdView : public Engine::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Sandbox/AdOverlay";

    struct Script {
        std::string title;
        double seconds = 15;
        // Playback fails this far in; 0 or less never.
        double errorAfterSeconds = 0;
        // "{0}" is replaced with the whole seconds left.
        std::string runningText;
        std::string completedText;
    };

    // Binds the parts below `overlay` (the template's root, a child of this component's object);
    // false when one is missing.
    bool Bind(Engine::SceneObject* overlay, Script script);

    double Elapsed() const { return _elapsed; }
    bool Completed() const { return _completed; }
    bool Closed() const { return _closed; }
    // Ends the showing as the close button does.
    void Close();

    std::function<void()> onPlaying;
    std::function<void()> onCompleted;
    std::function<void()> onClick;
    std::function<void()> onPlayError;
    // After the player closed it; whether the countdown had run out first.
    std::function<void(bool completed)> onClosed;

protected:
    void Update() override;

private:
    void Show();
    void Finish();

    Script _script;
    Engine::WeakPtr<Engine::Text> _countdown;
    Engine::WeakPtr<Engine::Text> _status;
    Engine::WeakPtr<Engine::SceneObject> _fill;
    double _elapsed = 0;
    bool _started = false;
    bool _completed = false;
    bool _closed = false;
};

} // namespace KorvSDK::Sandbox
