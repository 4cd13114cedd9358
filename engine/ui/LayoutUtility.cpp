#include "engine/ui/LayoutUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutSource.h"

#include <algorithm>

namespace Engine {

Vector2 LayoutUtility::PreferredSize(SceneObject& object) {
    bool found = false;
    Vector2 size{};
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (auto* source = dynamic_cast<LayoutSource*>(component);
            source != nullptr && component->Enabled()) {
            const Vector2 s = source->PreferredSize();
            size = found ? Vector2{std::max(size.x, s.x), std::max(size.y, s.y)} : s;
            found = true;
        }
    }
    if (!found) {
        size = object.GetRectTransform().Size();
    }
    if (const auto* element = object.GetComponent<LayoutElement>();
        element != nullptr && element->Enabled()) {
        if (element->preferredWidth >= 0) {
            size.x = element->preferredWidth;
        }
        if (element->preferredHeight >= 0) {
            size.y = element->preferredHeight;
        }
    }
    return size;
}

bool LayoutUtility::TakesPartInLayout(const SceneObject& object) {
    if (!object.ActiveSelf()) {
        return false;
    }
    const auto* element = object.GetComponent<LayoutElement>();
    return element == nullptr || !element->Enabled() || !element->ignoreLayout;
}

void LayoutUtility::PlaceFromTopLeft(SceneObject& object, Vector2 topLeft, Vector2 size) {
    RectTransform& rect = object.GetRectTransform();
    const Vector2 pivot = rect.Pivot();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1 - pivot.y) * size.y});
}

} // namespace Engine
