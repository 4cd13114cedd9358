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

    // The first active object named `name` in the loaded scenes (the current scene's trees, then
    // the surviving ones), depth first; nullptr when there is none.
    static Engine::SceneObject* FindActive(std::string_view name);

    // Canvas units per screen pixel of the canvas `obj` is drawn on, else of the object named
    // `canvasName`, else of the one named "Canvas": the larger of the reference width over the
    // screen width and the reference height over the screen height of its CanvasScaler (1
    // without a scaler). Without any canvas, logs "Canvas is null" as an error and gives 0.
    static float GetRate(const Engine::SceneObject* obj, std::string_view canvasName = "");
    // The screen size in pixels times GetRate(obj): the screen in reference units.
    static Engine::Vector2 GetRealScreenSize(const Engine::SceneObject* obj);
};

} // namespace KorvFramework::Extensions
