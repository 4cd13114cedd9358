#pragma once

#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class SceneLoadOperation;
}

namespace KorvFramework {

// Changes scenes by name (Engine::SceneRegistry) in one of two ways: a progress-driven load whose
// smoothed progress the caller reads every frame (a loading bar), or a cross-fade through the
// full-screen "Loader" overlay (a root object with a canvas group). It must live on an object that
// survives scene changes (the entry object's): its routines and callbacks then outlive the scene
// they replace, so the complete action always runs, also when the load fails. Main thread.
class KorvSceneManager : public Engine::Component {
    KC_COMPONENT(KorvSceneManager)

public:
    static constexpr float DefaultSpeed = 5.0f;
    static constexpr float DefaultFadeDuration = 0.3f;
    static constexpr const char* LoaderName = "Loader";

    // Progress-driven load. The reported value rises by speed / 1000 a frame up to the load's own
    // progress, then to 1, and the scene activates only once it is full; speed 0 or below is the
    // default. The progress action is called every frame with the value (never above 1), the start
    // action once the load began, the complete action once the new scene is active or the load
    // failed (the old scene stays then).
    void ChangeSceneByName(std::string name, float speed = DefaultSpeed,
                           std::function<void(float)> processAction = {},
                           std::function<void()> startAction = {}, std::function<void()> completeAction = {});
    // Cross-fade load: "Loader" fades in over the duration (0 or below: the default), the scene loads,
    // "Loader" of the new scene fades out; a missing "Loader" or canvas group skips that fade with a
    // log line. Then the new scene's "Canvas" becomes the panel manager's root. A second call stops
    // the first one's routine.
    void ChangeScene(std::string name, float duration = DefaultFadeDuration, bool animation = true);

    float ProcessValue() const { return _processValue; }
    float MaxSpeed() const { return _maxSpeed; }
    const std::string& CurrentScene() const { return _currentScene; }
    bool IsFading() const { return _fadeRoutine.IsValid() && IsRunning(_fadeRoutine); }

protected:
    void Update() override;

private:
    static Engine::Routine LoadRoutine(KorvSceneManager* self, std::string name);
    static Engine::Routine FadeRoutine(KorvSceneManager* self, std::string name, float duration,
                                       bool animation);
    static Engine::Routine Fade(std::string phase, float from, float to, float duration);
    bool IsRunning(Engine::CoroutineHandle handle) const;
    void HandCanvasToPanels() const;

    float _maxSpeed = 0.005f;
    float _processValue = 0;
    std::function<void()> _startAction;
    std::function<void(float)> _processAction;
    std::function<void()> _completeAction;
    std::string _currentScene = "LoadScene";
    Engine::CoroutineHandle _fadeRoutine;
    Engine::CoroutineHandle _loadRoutine;
    std::shared_ptr<Engine::SceneLoadOperation> _load;
};

} // namespace KorvFramework
