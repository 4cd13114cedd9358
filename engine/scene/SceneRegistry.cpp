/*
 * Stores scene definitions in one map that is created on first use and never deleted, so it
 * outlives static destruction.
 */
#include "engine/scene/SceneRegistry.h"

namespace Engine {

SceneRegistry& SceneRegistry::Instance() {
    static SceneRegistry* registry = new SceneRegistry();
    return *registry;
}

void SceneRegistry::Register(std::string name, std::string templatePath, std::function<void(Scene&)> build) {
    _scenes[std::move(name)] = SceneDefinition{std::move(templatePath), std::move(build)};
}

const SceneDefinition* SceneRegistry::Find(std::string_view name) const {
    // The map's transparent comparator accepts the string_view without building a std::string.
    const auto it = _scenes.find(name);
    return it != _scenes.end() ? &it->second : nullptr;
}

} // namespace Engine
