#pragma once

#include "engine/scene/SceneObject.h"

#include <string_view>

namespace KorvFramework::Extensions {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // The component, added when missing. The object must not be null.
    template <class T>
    static T* GetOrAddComponent(Engine::SceneObject* obj) {
        if (T* component = obj->GetComponent<T>()) {
            return component;
        }
        return obj->AddComponent<T>();
    }

    // The component, or nullptr (also for a null object).
    template <class T>
    static T* GetComponentOrDefault(Engine::SceneObject* obj) {
        return obj == nullptr ? nullptr : obj->GetComponent<T>();
    }

    // The first object named `name` in the tree below `obj`, `obj` itself first, depth
    // first, inactive objects included; nullptr when there is none.
    static Engine::SceneObject* FindObject(Engine::SceneObject* obj, std::string_view name);
};

} // namespace KorvFramework::Extensions
