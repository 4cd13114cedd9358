#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Template;

// Loads a registered scene (SceneRegistry) in the background and activates it only once allowed:
// the scene's template is read on the first poll (progress 0.9: ready, waiting for activation),
// and the scene replaces the current one on the first poll after AllowSceneActivation (progress 1,
// done). An unknown name or a missing template fails the load (logged, the current scene stays);
// a template or builder that throws while the new scene is built is logged and reported through
// onBuildFailed, and the load still counts as done (the new scene is current). Main thread;
// polled once per frame by its owner.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName);

    void Poll();
    float Progress() const { return _progress; }
    void AllowSceneActivation() { _allowActivation = true; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }
    const std::string& SceneName() const { return _sceneName; }

    // Called with the error's text after a failed build, inside the scene change.
    std::function<void(const std::string&)> onBuildFailed;

private:
    std::string _sceneName;
    std::shared_ptr<const Template> _template;
    float _progress = 0;
    bool _allowActivation = false;
    bool _done = false;
    bool _failed = false;
};

} // namespace Engine
