#pragma once

namespace Engine {

template <class T>
class ComponentType;

} // namespace Engine

// Declares, inside a component class, its template type name and the hook that binds its template
// fields; define the hook with KC_COMPONENT_FIELDS in the class's source file.
#define KC_COMPONENT(Type)                                                                                   \
public:                                                                                                      \
    static constexpr const char* kTypeName = #Type;                                                          \
    static void BindFields(::Engine::ComponentType<Type>& type);                                             \
                                                                                                             \
private:

#define KC_COMPONENT_FIELDS(Type) void Type::BindFields([[maybe_unused]] ::Engine::ComponentType<Type>& type)
