#include "framework/extensions/TransformExtension.h"

#include <vector>

namespace KorvFramework::Extensions {

void TransformExtension::DestroyAllChild(Engine::SceneObject* transform, size_t startIndex) {
    if (transform == nullptr) {
        return;
    }
    // Collected first, so the walk does not depend on when the engine detaches children.
    std::vector<Engine::SceneObject*> children;
    for (size_t i = startIndex; i < transform->ChildCount(); ++i) {
        children.push_back(transform->Child(i));
    }
    for (Engine::SceneObject* child : children) {
        Engine::SceneObject::Destroy(child);
    }
}

} // namespace KorvFramework::Extensions
