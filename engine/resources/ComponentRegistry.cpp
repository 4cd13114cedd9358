/*
 * Finds component types and their field setters by the names used in templates. The first call to
 * Instance builds the registry and fills it with the engine's types.
 */
#include "engine/resources/ComponentRegistry.h"

#include "engine/resources/EngineComponents.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
    // Never deleted, so it stays usable by static objects during program exit.
    static ComponentRegistry* registry = new ComponentRegistry();
    return *registry;
}

ComponentRegistry::ComponentRegistry() {
    EngineComponents::RegisterAll(*this);
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it != _types.end() ? &it->second : nullptr;
}

const FieldSetter* ComponentRegistry::FindField(std::string_view type, std::string_view field,
                                                bool* isReference) const {
    // Starts at the type itself, so its own field hides a base's field of the same name. When
    // nothing is found, isReference is left unwritten.
    for (const ComponentTypeInfo* info = Find(type); info != nullptr;
         info = info->baseName.empty() ? nullptr : Find(info->baseName)) {
        if (auto it = info->fields.find(field); it != info->fields.end()) {
            if (isReference != nullptr) {
                auto ref = info->referenceFields.find(field);
                *isReference = ref != info->referenceFields.end() && ref->second;
            }
            return &it->second;
        }
    }
    return nullptr;
}

} // namespace Engine
