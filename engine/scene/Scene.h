#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

// Owns the root objects of one loaded scene.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject* Root(std::size_t index) const { return _roots[index].get(); }
    // "Root/Child/..." where the first segment names a root object.
    SceneObject* Find(std::string_view slashPath) const;

    void AdoptRoot(std::unique_ptr<SceneObject> root);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);
    // Tears down every root now (OnDisable, OnDestroy, then deletion).
    void DestroyAllRoots();
    // Marks every root for destruction at the end of the frame.
    void DestroyAllRootsDeferred();

private:
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Engine
