#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/Mesh.h"

namespace Engine {

// Rewrites the mesh of the graphic on the same object after the graphic built it, in component order.
class MeshModifier : public Component {
    KC_COMPONENT(MeshModifier)

public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    // Call after a field changes so the graphic rebuilds.
    void SetGraphicDirty();
    void OnEnable() override { SetGraphicDirty(); }
    void OnDisable() override { SetGraphicDirty(); }
};

} // namespace Engine
