#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// A node of the scene tree. Root objects are owned by their scene, children by their parent,
// components by their object. Create and change on the main thread only.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }

    RectTransform& GetRectTransform() { return _rectTransform; }
    const RectTransform& GetRectTransform() const { return _rectTransform; }

    SceneObject* Parent() const { return _parent; }
    // nullptr makes it a root of the scene it belongs to; a move under its own subtree is refused.
    bool SetParent(SceneObject* parent);
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const;
    std::size_t SiblingIndex() const;
    // Moves it among its siblings; an index past the end makes it the last (drawn on top).
    void SetSiblingIndex(std::size_t index);
    // "A/B/C" below this object, inactive objects included; the first match by name at each level.
    SceneObject* Find(std::string_view slashPath) const;
    // "Root/A/B" from the top of the tree this object belongs to.
    std::string Path() const;
    SceneObject* Root();
    Scene* GetScene();

    template <class T, class... A>
    T* AddComponent(A&&... args);
    // For template instantiation: the component is attached without Awake, so its fields can be set
    // first; CompleteAwake then runs Awake and enables it.
    template <class T>
    T* AddComponentUnawake();
    static void CompleteAwake(Component& component);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    std::size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(std::size_t index) const { return _components[index].get(); }

    // Destroy takes effect at the end of the frame; OnDisable/OnDestroy run then.
    static void Destroy(SceneObject* object);
    static void Destroy(Component* component);
    static void DestroyImmediate(SceneObject* object);
    static void DestroyImmediate(Component* component);
    bool IsDestroying() const { return _destroying; }
    // The root of this object's tree survives scene changes.
    static void DontDestroyOnLoad(SceneObject* object);

private:
    friend class Scene;
    friend class Component;
    friend class ComponentScheduler;

    explicit SceneObject(std::string name) : _name(std::move(name)) {}

    template <class T>
    static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; }) {
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        } else {
            return true;
        }
    }

    Component* AttachComponent(std::unique_ptr<Component> component, bool wantsUpdate, bool awake = true);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void RecomputeActiveInHierarchy();
    void RefreshComponentsInSubtree();
    void MarkDestroying();
    void CollectSubtree(std::vector<SceneObject*>& out);
    template <class T>
    T* FindComponentInSubtree(bool includeInactive) const;

    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroying = false;
    bool _tearingDown = false;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    RectTransform _rectTransform{*this};
};

template <class T, class... A>
T* SceneObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Engine::Component types");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), OverridesUpdate<T>());
    return raw;
}

template <class T>
T* SceneObject::AddComponentUnawake() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Engine::Component types");
    auto component = std::make_unique<T>();
    T* raw = component.get();
    AttachComponent(std::move(component), OverridesUpdate<T>(), false);
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            result.push_back(typed);
        }
    }
    return result;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    return FindComponentInSubtree<T>(includeInactive);
}

template <class T>
T* SceneObject::FindComponentInSubtree(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) {
        return nullptr;
    }
    if (T* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : _children) {
        if (T* found = child->FindComponentInSubtree<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Engine
