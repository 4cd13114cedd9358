#include "engine/ui/MeshModifier.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void MeshModifier::SetGraphicDirty() {
    if (GetSceneObject() == nullptr) {
        return;
    }
    for (Graphic* graphic : GetSceneObject()->GetComponents<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

KC_COMPONENT_FIELDS(MeshModifier) {}

} // namespace Engine
