#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/resources/FieldValue.h"
#include "engine/resources/TemplateContext.h"
#include "engine/resources/TemplateValue.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// Registers a component type (with the type whose fields it inherits) when its source file is linked.
#define KC_REGISTER_COMPONENT(Type, Base)                                                                    \
    static const bool kc_registered_##Type =                                                                 \
        (::Engine::ComponentRegistry::Instance().Register<Type, Base>(), true)
#define KC_REGISTER_ROOT_COMPONENT(Type)                                                                     \
    static const bool kc_registered_##Type =                                                                 \
        (::Engine::ComponentRegistry::Instance().RegisterRoot<Type>(), true)

// Runs one field of one component: reads the template value and applies it.
using FieldSetter = std::function<void(Component&, const TemplateValue&, TemplateContext&)>;

// What the registry knows about one component type.
struct ComponentTypeInfo {
    std::string name;
    std::string baseName;
    // Attaches a new component without Awake (fields come first); null for abstract types.
    std::function<Component*(SceneObject&)> create;
    std::map<std::string, FieldSetter, std::less<>> fields;
    // Fields that hold references to template objects, checked when a template loads.
    std::map<std::string, bool, std::less<>> referenceFields;
};

// Typed view of a ComponentTypeInfo used by BindFields: setters and public members by name.
template <class T>
class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : _info(info) {}

    template <class V>
    ComponentType& Field(std::string name, void (T::*setter)(V)) {
        using Value = std::decay_t<V>;
        Add<Value>(std::move(name), [setter](T& c, Value v) { (c.*setter)(std::move(v)); });
        return *this;
    }
    template <class V>
    ComponentType& Field(std::string name, V T::*member) {
        Add<V>(std::move(name), [member](T& c, V v) { c.*member = std::move(v); });
        return *this;
    }
    // A field read by hand, for values that are not one setter call.
    ComponentType& Custom(std::string name, std::function<void(T&, const TemplateValue&, TemplateContext&)> f,
                          bool isReference = false) {
        _info.referenceFields[name] = isReference;
        _info.fields[std::move(name)] = [f = std::move(f)](Component& c, const TemplateValue& v,
                                                           TemplateContext& ctx) {
            f(static_cast<T&>(c), v, ctx);
        };
        return *this;
    }

private:
    template <class V>
    static constexpr bool IsReference() {
        if constexpr (std::is_pointer_v<V>) {
            return true;
        } else if constexpr (requires { typename V::value_type; } && !std::is_same_v<V, std::string>) {
            return std::is_pointer_v<typename V::value_type>;
        } else {
            return false;
        }
    }

    template <class V, class F>
    void Add(std::string name, F apply) {
        _info.referenceFields[name] = IsReference<V>();
        _info.fields[std::move(name)] = [apply](Component& c, const TemplateValue& v, TemplateContext& ctx) {
            apply(static_cast<T&>(c), FieldValue<V>::Read(v, ctx));
        };
    }

    ComponentTypeInfo& _info;
};

// Builds components from their type names, as templates name them. The engine's own types are
// registered on first use; others register themselves with KC_REGISTER_COMPONENT. Main thread.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T, class Base>
    void Register();
    // Registers a type without a base (its fields only).
    template <class T>
    void RegisterRoot() {
        RegisterType<T>("");
    }

    const ComponentTypeInfo* Find(std::string_view name) const;
    // The setter for a field of the type or of a type it derives from; null if none has it.
    const FieldSetter* FindField(std::string_view type, std::string_view field,
                                 bool* isReference = nullptr) const;

private:
    ComponentRegistry();
    template <class T>
    void RegisterType(std::string baseName);

    std::map<std::string, ComponentTypeInfo, std::less<>> _types;
};

template <class T, class Base>
void ComponentRegistry::Register() {
    static_assert(std::is_base_of_v<Base, T>, "a component type registers with one of its bases");
    RegisterType<T>(Base::kTypeName);
}

template <class T>
void ComponentRegistry::RegisterType(std::string baseName) {
    ComponentTypeInfo info;
    info.name = T::kTypeName;
    info.baseName = std::move(baseName);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [](SceneObject& object) -> Component* { return object.AddComponentUnawake<T>(); };
    }
    ComponentType<T> binder(info);
    T::BindFields(binder);
    _types[info.name] = std::move(info);
}

template <class U>
U* FieldValue<U*, std::enable_if_t<std::is_base_of_v<Component, U>>>::Read(const TemplateValue& v,
                                                                           const TemplateContext& c) {
    SceneObject* object = c.ResolveObject(v);
    if (object == nullptr) {
        return nullptr;
    }
    U* component = object->GetComponent<U>();
    if (component == nullptr) {
        c.FailMissingComponent(v);
    }
    return component;
}

} // namespace Engine
