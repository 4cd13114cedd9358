#pragma once

#include "engine/core/CallbackList.h"
#include "engine/core/Rect.h"
#include "engine/core/WeakPtr.h"
#include "engine/input/PointerHandler.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

// Drags its content inside its viewport (the content is a child of the viewport), kept within the
// viewport's edges; after a release the content glides and slows down. Content shorter than the
// viewport sits at the top (and at the left).
class ScrollRect : public Component, public PointerHandler {
    KC_COMPONENT(ScrollRect)

public:
    CallbackList<Vector2> onValueChanged;

    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    // Fraction of the speed kept after one second.
    float decelerationRate = 0.135f;
    // Canvas units per scroll-wheel step.
    float scrollSensitivity = 60;

    SceneObject* Content() const { return _content.Get(); }
    void SetContent(SceneObject* content) { _content = content; }
    // Null means its own object.
    SceneObject* Viewport() const;
    void SetViewport(SceneObject* viewport) { _viewport = viewport; }
    // 0..1 per axis: (0, 1) is the top left, (0, 0) the bottom.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Vector2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {}; }

    bool OnPointerDown(PointerEventData& data) override;
    bool OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    bool OnScroll(PointerEventData& data) override;

protected:
    void Update() override;

private:
    // Moves the content by a canvas-unit offset within the limits; returns the movement done.
    Vector2 MoveContent(Vector2 offset);
    // Content and viewport rectangles in the viewport's own space.
    bool Bounds(Rect& content, Rect& view) const;

    WeakPtr<SceneObject> _content;
    WeakPtr<SceneObject> _viewport;
    bool _dragging = false;
    Vector2 _velocity{};
};

} // namespace Engine
