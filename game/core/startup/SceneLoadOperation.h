#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Scene;
class Template;
} // namespace Engine

namespace KestroCat::Scenes {

// Loads a scene in the background and activates it only once allowed: the scene's template
// is read on the first poll (progress 0.9 = ready, waiting for activation), and the scene
// replaces the current one on the first poll after AllowSceneActivation. Main thread; polled
// once per frame by its owner.
class SceneLoadOperation {
public:
    using Builder = std::function<void(Engine::Scene&, const std::shared_ptr<const Engine::Template>&)>;

    SceneLoadOperation(std::string sceneName, std::string templatePath, Builder build);

    void Poll();
    float Progress() const { return _progress; }
    void AllowSceneActivation() { _allowActivation = true; }
    bool IsDone() const { return _done; }
    bool Failed() const { return _failed; }

private:
    std::string _sceneName;
    std::string _templatePath;
    Builder _build;
    std::shared_ptr<const Engine::Template> _template;
    float _progress = 0;
    bool _allowActivation = false;
    bool _done = false;
    bool _failed = false;
};

} // namespace KestroCat::Scenes
