#include "engine/ui/LinearLayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace Engine {

Vector2 LinearLayoutGroup::ChildSize(SceneObject& child, Vector2 inner) const {
    const Vector2 current = child.GetRectTransform().Size();
    const bool controlW = childControlWidth;
    const bool controlH = childControlHeight;
    const Vector2 preferred = (controlW || controlH) ? LayoutUtility::PreferredSize(child) : current;
    Vector2 size = current;
    if (controlW) {
        // Across the axis, force-expand fills the inner size.
        size.x = (_vertical && childForceExpandWidth) ? inner.x : preferred.x;
    }
    if (controlH) {
        size.y = (!_vertical && childForceExpandHeight) ? inner.y : preferred.y;
    }
    return size;
}

Vector2 LinearLayoutGroup::PreferredSize() {
    SceneObject& object = *GetSceneObject();
    const Vector2 inner =
        object.GetRectTransform().Size() - Vector2{padding.Horizontal(), padding.Vertical()};
    float along = 0, across = 0;
    int count = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        if (!LayoutUtility::TakesPartInLayout(child)) {
            continue;
        }
        const Vector2 s = ChildSize(child, inner);
        along += _vertical ? s.y : s.x;
        across = std::max(across, _vertical ? s.x : s.y);
        ++count;
    }
    along += spacing * static_cast<float>(std::max(count - 1, 0));
    return _vertical ? Vector2{across + padding.Horizontal(), along + padding.Vertical()}
                     : Vector2{along + padding.Horizontal(), across + padding.Vertical()};
}

void LinearLayoutGroup::ArrangeChildren() {
    SceneObject& object = *GetSceneObject();
    const Vector2 size = object.GetRectTransform().Size();
    const Vector2 inner{size.x - padding.Horizontal(), size.y - padding.Vertical()};
    float total = 0;
    int count = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        if (LayoutUtility::TakesPartInLayout(child)) {
            const Vector2 s = ChildSize(child, inner);
            total += _vertical ? s.y : s.x;
            ++count;
        }
    }
    total += spacing * static_cast<float>(std::max(count - 1, 0));
    const float hx = HorizontalFraction(childAlignment), vy = VerticalFraction(childAlignment);
    float cursor = _vertical ? padding.top + std::max(inner.y - total, 0.0f) * vy
                             : padding.left + std::max(inner.x - total, 0.0f) * hx;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        if (!LayoutUtility::TakesPartInLayout(child)) {
            continue;
        }
        const Vector2 s = ChildSize(child, inner);
        Vector2 topLeft;
        if (_vertical) {
            topLeft = {padding.left + (inner.x - s.x) * hx, cursor};
            cursor += s.y + spacing;
        } else {
            topLeft = {cursor, padding.top + (inner.y - s.y) * vy};
            cursor += s.x + spacing;
        }
        LayoutUtility::PlaceFromTopLeft(child, topLeft, s);
    }
}

KC_COMPONENT_FIELDS(LinearLayoutGroup) {}

} // namespace Engine
