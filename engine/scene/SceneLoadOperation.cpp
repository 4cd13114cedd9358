/*
 * Advances a scene load by one step per poll: find the definition, read the template if there is
 * one, wait for permission, then change scene. Done and failed are both final, and later polls
 * return at once. The build step runs inside SceneManager::ChangeScene, when the new scene is
 * already current.
 */
#include "engine/scene/SceneLoadOperation.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {

SceneLoadOperation::SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

void SceneLoadOperation::Poll() {
    if (_done || _failed) {
        return;
    }
    const SceneDefinition* definition = SceneRegistry::Instance().Find(_sceneName);
    if (definition == nullptr) {
        Log::Error("Failed to load scene {}: no such scene", _sceneName);
        _failed = true;
        return;
    }
    // A scene without a template path skips this step and can activate on its first poll.
    if (!_template && !definition->templatePath.empty()) {
        _template = Resources::LoadTemplate(definition->templatePath);
        if (!_template) {
            Log::Error("Failed to load scene {} from {}", _sceneName, definition->templatePath);
            _failed = true;
            return;
        }
        _progress = 0.9f;
        // Returning here puts activation on a later poll, even if it has already been allowed.
        return;
    }
    _progress = 0.9f;
    if (!_allowActivation) {
        return;
    }
    // Marked done before the change, so code run by the callbacks sees a finished load and a
    // nested Poll does nothing.
    _done = true;
    _progress = 1;
    // The lambda holds copies and not this operation, so it does not depend on the operation's
    // lifetime. The failure handler is the one set at this moment.
    SceneManager::ChangeScene(_sceneName, [build = definition->build, templ = _template, name = _sceneName,
                                           failed = onBuildFailed](Scene& scene) {
        // Caught here because ChangeScene does not catch; an exception would otherwise leave
        // through Poll. Objects created before the throw stay in the new scene.
        try {
            if (templ) {
                templ->Instantiate();
            }
            if (build) {
                build(scene);
            }
        } catch (...) {
            const std::string error = ExceptionText(std::current_exception());
            Log::Error("the scene {} could not be built: {}", name, error);
            if (failed) {
                failed(error);
            }
        }
    });
}

} // namespace Engine
