/*
 * Owns a scene's root objects and looks them up by path. A root's back pointer to its scene is set
 * on adoption and cleared on release, which keeps ownership and the pointer in step. Teardown
 * either runs at once through DestroyImmediate, which takes roots out of the list as it goes, or
 * marks the roots and leaves them here until the scheduler processes its queue.
 */
#include "engine/scene/Scene.h"

#include "engine/core/WeakPtr.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    _roots.clear();
}

SceneObject* Scene::Find(std::string_view slashPath) const {
    const std::size_t slash = slashPath.find('/');
    const std::string_view rootName = slashPath.substr(0, slash);
    // An empty path or a leading slash gives an empty first segment and finds nothing.
    if (rootName.empty()) {
        return nullptr;
    }
    for (const auto& root : _roots) {
        if (root->Name() == rootName) {
            // The first root with a matching name decides the result; a later root of the same
            // name is not tried, even if the rest of the path exists there.
            return slash == std::string_view::npos ? root.get() : root->Find(slashPath.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
    root->_scene = this;
    _roots.push_back(std::move(root));
}

// Hands ownership to the caller, or returns null and changes nothing when the object is not a root
// of this scene.
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.get() == root; });
    if (it == _roots.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    _roots.erase(it);
    owned->_scene = nullptr;
    return owned;
}

void Scene::DestroyAllRoots() {
    // Teardown callbacks may create roots here again; a few passes settle it, then the rest goes silently.
    for (int pass = 0; pass < 8 && !_roots.empty(); ++pass) {
        // Destroying a root erases it from _roots, and its callbacks may delete others. The pass
        // therefore walks weak pointers instead of the list itself.
        std::vector<WeakPtr<SceneObject>> roots;
        for (const auto& root : _roots) {
            roots.emplace_back(root.get());
        }
        for (const auto& root : roots) {
            SceneObject::DestroyImmediate(root.Get());
        }
    }
    _roots.clear();
}

void Scene::DestroyAllRootsDeferred() {
    for (const auto& root : _roots) {
        // Destroy marks and queues without touching _roots, so the list can be walked directly
        // here.
        SceneObject::Destroy(root.get());
    }
}

} // namespace Engine
