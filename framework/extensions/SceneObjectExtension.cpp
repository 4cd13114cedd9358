#include "framework/extensions/SceneObjectExtension.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

#include <algorithm>

namespace KorvFramework::Extensions {

namespace {

Engine::SceneObject* FindActiveBelow(Engine::SceneObject* obj, std::string_view name) {
    if (!obj->ActiveInHierarchy()) {
        return nullptr;
    }
    if (obj->Name() == name) {
        return obj;
    }
    for (size_t i = 0; i < obj->ChildCount(); ++i) {
        if (Engine::SceneObject* found = FindActiveBelow(obj->Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

Engine::SceneObject* FindActiveIn(const Engine::Scene& scene, std::string_view name) {
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (Engine::SceneObject* found = FindActiveBelow(scene.Root(i), name)) {
            return found;
        }
    }
    return nullptr;
}

Engine::Canvas* CanvasNamed(std::string_view name) {
    Engine::SceneObject* obj = name.empty() ? nullptr : SceneObjectExtension::FindActive(name);
    return obj != nullptr ? obj->GetComponent<Engine::Canvas>() : nullptr;
}

} // namespace

Engine::SceneObject* SceneObjectExtension::FindObject(Engine::SceneObject* obj, std::string_view name) {
    if (obj == nullptr) {
        return nullptr;
    }
    if (obj->Name() == name) {
        return obj;
    }
    for (size_t i = 0; i < obj->ChildCount(); ++i) {
        if (Engine::SceneObject* found = FindObject(obj->Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

Engine::SceneObject* SceneObjectExtension::FindActive(std::string_view name) {
    if (Engine::SceneObject* found = FindActiveIn(Engine::SceneManager::Current(), name)) {
        return found;
    }
    return FindActiveIn(Engine::SceneManager::Persistent(), name);
}

float SceneObjectExtension::GetRate(const Engine::SceneObject* obj, std::string_view canvasName) {
    Engine::Canvas* canvas = obj != nullptr ? Engine::Canvas::RootCanvasOf(obj) : nullptr;
    if (canvas == nullptr) {
        canvas = CanvasNamed(canvasName);
    }
    if (canvas == nullptr) {
        canvas = CanvasNamed("Canvas");
    }
    if (canvas == nullptr) {
        Engine::Log::Error("Canvas is null");
        return 0;
    }
    const auto* scaler = canvas->GetSceneObject()->GetComponent<Engine::CanvasScaler>();
    if (scaler == nullptr) {
        return 1;
    }
    const Engine::Vector2 screen = Engine::UISystem::Instance().ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        return 0;
    }
    const Engine::Vector2 reference = scaler->ReferenceResolution();
    return std::max(reference.x / screen.x, reference.y / screen.y);
}

Engine::Vector2 SceneObjectExtension::GetRealScreenSize(const Engine::SceneObject* obj) {
    const float rate = GetRate(obj);
    const Engine::Vector2 screen = Engine::UISystem::Instance().ScreenSize();
    return {screen.x * rate, screen.y * rate};
}

} // namespace KorvFramework::Extensions
