/*
 * Keeps the current scene, a persistent one and the scenes waiting to be unloaded in one shared
 * state. ChangeScene installs the new scene before it tears down the old one, so Current stays
 * valid for teardown callbacks. Inside a frame the old scene moves to the waiting list, and
 * ReleaseUnloadedScenes finishes it off later.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/ComponentScheduler.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

// The unloading list keeps replaced scenes alive, since their roots still point back to them until
// they are destroyed.
struct SceneState {
    std::unique_ptr<Scene> current = std::make_unique<Scene>("");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    std::vector<std::unique_ptr<Scene>> unloading;
};

// Never destroyed: objects outlive static destruction order rather than race it at exit.
SceneState& State() {
    static SceneState* state = new SceneState();
    return *state;
}

} // namespace

Scene& SceneManager::Current() {
    return *State().current;
}

const std::string& SceneManager::CurrentName() {
    return State().current->Name();
}

Scene& SceneManager::Persistent() {
    return *State().persistent;
}

void SceneManager::ChangeScene(std::string name, std::function<void(Scene&)> build) {
    SceneState& state = State();
    std::unique_ptr<Scene> old = std::move(state.current);
    // Roots created without a parent by the old scene's teardown callbacks land in this new scene,
    // because it is already current.
    state.current = std::make_unique<Scene>(std::move(name));
    if (ComponentScheduler::Instance().InFrame()) {
        // The caller may be one of the old scene's components: tear it down after this frame's updates.
        old->DestroyAllRootsDeferred();
        state.unloading.push_back(std::move(old));
    } else {
        old->DestroyAllRoots();
        old.reset();
    }
    // During a frame, build runs while the old scene's objects still exist, though they are marked
    // for destruction.
    if (build) {
        build(*state.current);
    }
}

void SceneManager::ReleaseUnloadedScenes() {
    SceneState& state = State();
    while (!state.unloading.empty()) {
        // The scene leaves the list before teardown, so a callback that changes scene can append
        // to the list safely. The loop then picks up that addition as well.
        std::unique_ptr<Scene> scene = std::move(state.unloading.back());
        state.unloading.pop_back();
        scene->DestroyAllRoots();
    }
}

void SceneManager::ResetForTesting() {
    SceneState& state = State();
    ReleaseUnloadedScenes();
    state.current->DestroyAllRoots();
    state.persistent->DestroyAllRoots();
    // Teardown callbacks above may have changed scene and put more scenes on the waiting list, so
    // it is drained a second time.
    ReleaseUnloadedScenes();
    state.current = std::make_unique<Scene>("");
}

} // namespace Engine
