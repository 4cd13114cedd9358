/*
 * Caches a mesh per graphic and rebuilds it on request when a field, the rectangle's size or the
 * pixel scale has changed. Subclasses supply the shape through OnPopulateMesh; the base draws a
 * plain rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshModifier.h"

namespace Engine {

void Graphic::SetColor(Color color) {
    // Setting the same colour again, as an animation might each frame, costs no rebuild.
    if (_color == color) {
        return;
    }
    _color = color;
    _dirty = true;
}

RectTransform& Graphic::GetRectTransform() const {
    return GetSceneObject()->GetRectTransform();
}

Canvas* Graphic::RootCanvas() const {
    return Canvas::RootCanvasOf(GetSceneObject());
}

float Graphic::CanvasScale() const {
    const Canvas* canvas = RootCanvas();
    return canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
}

const Mesh& Graphic::GetMesh(float pixelScale) {
    const Vector2 size = GetRectTransform().Size();
    if (!_dirty && size == _builtSize && pixelScale == _builtScale) {
        return _mesh;
    }
    _mesh.Clear();
    OnPopulateMesh(_mesh, pixelScale);
    SceneObject* owner = GetSceneObject();
    // Enabled modifiers run in component order, each working on the result of the one before.
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        if (auto* modifier = dynamic_cast<MeshModifier*>(owner->ComponentAt(i));
            modifier != nullptr && modifier->Enabled()) {
            modifier->ModifyMesh(_mesh);
        }
    }
    _builtSize = size;
    _builtScale = pixelScale;
    // Cleared last, so a dirty mark set during the build is dropped too.
    _dirty = false;
    return _mesh;
}

// Counts the indices of the mesh as last built, so GetMesh has to run first.
DrawBatch Graphic::Batch(std::size_t) const {
    return {MainTexture(), 0, static_cast<std::int32_t>(_mesh.indices.size())};
}

bool Graphic::RaycastHit(Vector2 canvasPoint) const {
    return GetRectTransform().ContainsWorldPoint(canvasPoint);
}

void Graphic::OnPopulateMesh(Mesh& mesh, float) {
    mesh.AddQuad(GetRectTransform().LocalRect(), Color32::FromColor(_color), {0, 0, 1, 1});
}

KC_COMPONENT_FIELDS(Graphic) {
    type.Field("color", &Graphic::SetColor).Field("raycastTarget", &Graphic::SetRaycastTarget);
}

} // namespace Engine
