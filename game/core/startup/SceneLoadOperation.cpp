/*
 * A small state machine driven by Poll: read the template, wait for permission, then request the
 * scene change. Done and failed are both final, and further polls do nothing.
 */
#include "game/core/startup/SceneLoadOperation.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"

namespace KestroCat::Scenes {

SceneLoadOperation::SceneLoadOperation(std::string sceneName, std::string templatePath, Builder build)
    : _sceneName(std::move(sceneName)), _templatePath(std::move(templatePath)), _build(std::move(build)) {}

void SceneLoadOperation::Poll() {
    if (_done || _failed) {
        return;
    }
    if (!_template) {
        _template = Engine::Resources::LoadTemplate(_templatePath);
        if (!_template) {
            Engine::Log::Error("Failed to load scene {} from {}", _sceneName, _templatePath);
            _failed = true;
            return;
        }
        _progress = 0.9f;
        // Ends this poll even if activation is already allowed, so the change comes on a second
        // poll at the earliest.
        return;
    }
    if (!_allowActivation) {
        return;
    }
    _done = true;
    _progress = 1;
    // The builder and template are captured by copy, so the callback does not depend on this
    // operation still existing.
    Engine::SceneManager::ChangeScene(_sceneName, [build = _build, templ = _template](Engine::Scene& scene) {
        if (build) {
            build(scene, templ);
        }
    });
}

} // namespace KestroCat::Scenes
