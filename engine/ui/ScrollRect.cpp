#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SceneObject* ScrollRect::Viewport() const {
    SceneObject* viewport = _viewport.Get();
    return viewport != nullptr ? viewport : GetSceneObject();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    SceneObject* c = _content.Get();
    if (c == nullptr) {
        return false;
    }
    const RectTransform& viewport = Viewport()->GetRectTransform();
    const Affine2 toView = viewport.LocalToWorld().Inverse() * c->GetRectTransform().LocalToWorld();
    content = toView.Bounds(c->GetRectTransform().LocalRect());
    view = viewport.LocalRect();
    return true;
}

Vector2 ScrollRect::MoveContent(Vector2 offset) {
    Rect content, view;
    if (!Bounds(content, view)) {
        return {};
    }
    if (!horizontal) {
        offset.x = 0;
    }
    if (!vertical) {
        offset.y = 0;
    }
    auto clampAxis = [](float offset, float cMin, float cSize, float vMin, float vSize, bool alignMax) {
        if (cSize <= vSize) {
            // Short content rests at the top (or left) edge.
            return alignMax ? (vMin + vSize) - (cMin + cSize) : vMin - cMin;
        }
        const float lo = (vMin + vSize) - (cMin + cSize); // content's far edge at the viewport's far edge
        const float hi = vMin - cMin;
        return std::clamp(offset, std::min(lo, hi), std::max(lo, hi));
    };
    const Vector2 done{
        horizontal ? clampAxis(offset.x, content.x, content.width, view.x, view.width, false) : 0.0f,
        vertical ? clampAxis(offset.y, content.y, content.height, view.y, view.height, true) : 0.0f};
    if (done.x != 0 || done.y != 0) {
        // Viewport units to the content parent's units (the viewport when it is the parent).
        RectTransform& rect = _content->GetRectTransform();
        const Affine2 toParent =
            (rect.Parent() != nullptr ? rect.Parent()->LocalToWorld().Inverse() : Affine2{}) *
            Viewport()->GetRectTransform().LocalToWorld();
        const Vector2 local = toParent.Apply(done) - toParent.Apply({0, 0});
        rect.SetAnchoredPosition(rect.AnchoredPosition() + local);
        onValueChanged.Invoke(NormalizedPosition());
    }
    return done;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view)) {
        return {};
    }
    const float rangeX = content.width - view.width, rangeY = content.height - view.height;
    return {rangeX > 0 ? std::clamp((view.x - content.x) / rangeX, 0.0f, 1.0f) : 0.0f,
            rangeY > 0 ? std::clamp((view.y - content.y) / rangeY, 0.0f, 1.0f) : 1.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Rect content, view;
    if (!Bounds(content, view)) {
        return;
    }
    const float wantX = view.x - position.x * std::max(content.width - view.width, 0.0f);
    const float wantY = view.y - position.y * std::max(content.height - view.height, 0.0f);
    MoveContent({wantX - content.x, wantY - content.y});
}

bool ScrollRect::OnPointerDown(PointerEventData&) {
    // A finger on the list stops its glide, but the press belongs to whatever is under it.
    _velocity = {};
    return false;
}

bool ScrollRect::OnBeginDrag(PointerEventData&) {
    if (!_content) {
        return false;
    }
    _dragging = true;
    _velocity = {};
    return true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging) {
        return;
    }
    const Vector2 moved = MoveContent(data.CanvasDelta());
    const float dt = static_cast<float>(Time::DeltaTime());
    if (dt > 0) {
        _velocity = moved / dt;
    }
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

bool ScrollRect::OnScroll(PointerEventData& data) {
    if (!_content) {
        return false;
    }
    _velocity = {};
    MoveContent({-data.scrollDelta.x * scrollSensitivity, -data.scrollDelta.y * scrollSensitivity});
    return true;
}

void ScrollRect::Update() {
    if (_dragging || !inertia || (_velocity.x == 0 && _velocity.y == 0)) {
        return;
    }
    const float dt = static_cast<float>(Time::DeltaTime());
    const Vector2 wanted = _velocity * dt;
    const Vector2 moved = MoveContent(wanted);
    _velocity = _velocity * std::pow(decelerationRate, dt);
    if (moved.x != wanted.x) {
        _velocity.x = 0;
    }
    if (moved.y != wanted.y) {
        _velocity.y = 0;
    }
    if (_velocity.Length() < 1) {
        _velocity = {};
    }
}

KC_COMPONENT_FIELDS(ScrollRect) {
    type.Field("content", &ScrollRect::SetContent)
        .Field("viewport", &ScrollRect::SetViewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

} // namespace Engine
