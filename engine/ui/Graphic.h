#pragma once

#include "engine/core/Color.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/DrawBatch.h"
#include "engine/ui/Material.h"
#include "engine/ui/Mesh.h"

#include <cstddef>
#include <memory>

namespace Engine {

class RectTransform;
class Canvas;

// Something drawn on a canvas. It builds its mesh in its own space when its fields or its size
// change, lets the MeshModifiers on its object rewrite it, and keeps it until the next change.
class Graphic : public Component {
    KC_COMPONENT(Graphic)

public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    // A multiplier the transitions of selectables set; applied when drawing, the mesh stays.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // How the renderer draws the mesh; null (the default) draws it as it is.
    const std::shared_ptr<const Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<const Material> material) { _material = std::move(material); }

    RectTransform& GetRectTransform() const;
    // The canvas that draws it: the nearest root canvas above, or null.
    Canvas* RootCanvas() const;
    float CanvasScale() const;

    void SetVerticesDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    // The mesh for drawing at this pixel scale (canvas scale factor); rebuilt only when out of date.
    const Mesh& GetMesh(float pixelScale);
    virtual std::size_t BatchCount() const { return 1; }
    virtual DrawBatch Batch(std::size_t index) const;
    // Whether a pointer at this canvas point lands on it; the rectangle by default.
    virtual bool RaycastHit(Vector2 canvasPoint) const;

protected:
    virtual const Texture* MainTexture() const { return nullptr; }
    // Fills the cleared mesh; the default is the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(Mesh& mesh, float pixelScale);
    void OnEnable() override { _dirty = true; }
    const Mesh& CurrentMesh() const { return _mesh; }

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    std::shared_ptr<const Material> _material;
    bool _raycastTarget = true;
    bool _dirty = true;
    Mesh _mesh;
    Vector2 _builtSize{-1, -1};
    float _builtScale = 0;
};

} // namespace Engine
