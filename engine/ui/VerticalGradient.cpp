/*
 * Tints each vertex by its height within the mesh, and marks the graphic dirty when either colour
 * is set.
 */
#include "engine/ui/VerticalGradient.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

void VerticalGradient::SetTop(Color c) {
    _top = c;
    SetGraphicDirty();
}

void VerticalGradient::SetBottom(Color c) {
    _bottom = c;
    SetGraphicDirty();
}

void VerticalGradient::ModifyMesh(Mesh& mesh) {
    const Rect bounds = mesh.Bounds();
    for (UIVertex& v : mesh.vertices) {
        // Runs from 0 at the bottom edge to 1 at the top: with bounds.y -50 and height 100, y 25
        // gives 0.75. A mesh without height takes the top colour, which avoids dividing by zero.
        const float t = bounds.height > 0 ? (v.position.y - bounds.y) / bounds.height : 1.0f;
        const Color g{_bottom.r + (_top.r - _bottom.r) * t, _bottom.g + (_top.g - _bottom.g) * t,
                      _bottom.b + (_top.b - _bottom.b) * t, _bottom.a + (_top.a - _bottom.a) * t};
        const Color c = v.color.ToColor();
        v.color = Color32::FromColor({c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a});
    }
}

KC_COMPONENT_FIELDS(VerticalGradient) {
    type.Field("top", &VerticalGradient::SetTop).Field("bottom", &VerticalGradient::SetBottom);
}

} // namespace Engine
