#include "framework/extensions/SceneObjectExtension.h"

namespace KorvFramework::Extensions {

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

} // namespace KorvFramework::Extensions
