#pragma once

#include "engine/core/Color.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/MeshModifier.h"

namespace Engine {

// Multiplies vertex colours by a colour running from bottom to top of the mesh's bounds.
class VerticalGradient : public MeshModifier {
    KC_COMPONENT(VerticalGradient)

public:
    Color Top() const { return _top; }
    Color Bottom() const { return _bottom; }
    void SetTop(Color c);
    void SetBottom(Color c);

    void ModifyMesh(Mesh& mesh) override;

private:
    Color _top = Color::White();
    Color _bottom = Color::White();
};

} // namespace Engine
