#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Scene;

// What a scene is made of: the template instantiated into it, then the builder that finishes it
// (both may be absent; a scene of neither is empty).
struct SceneDefinition {
    std::string templatePath;
    std::function<void(Scene&)> build;
};

// Scene names to their definitions, so a scene is loaded by name (SceneLoadOperation). Registering
// a name again replaces its definition. Main thread.
class SceneRegistry {
public:
    static SceneRegistry& Instance();

    void Register(std::string name, std::string templatePath, std::function<void(Scene&)> build = {});
    // Null for a name nobody registered.
    const SceneDefinition* Find(std::string_view name) const;
    void Clear() { _scenes.clear(); }

private:
    SceneRegistry() = default;
    std::map<std::string, SceneDefinition, std::less<>> _scenes;
};

} // namespace Engine
