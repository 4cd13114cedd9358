#pragma once

namespace Engine {

class ComponentRegistry;

// The engine's own component types. Listed in one place because a static library drops source
// files nothing refers to, and templates refer to these types only by name.
class EngineComponents {
public:
    EngineComponents() = delete;
    static void RegisterAll(ComponentRegistry& registry);
};

} // namespace Engine
