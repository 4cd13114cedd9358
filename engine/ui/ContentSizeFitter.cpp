/*
 * Sets an object's size from what its layout sources prefer, one axis at a time. An axis left
 * unconstrained keeps the size it has.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void ContentSizeFitter::Fit() {
    // With nothing to fit, the preferred size is not even measured.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) {
        return;
    }
    RectTransform& rect = GetSceneObject()->GetRectTransform();
    const Vector2 preferred = LayoutUtility::PreferredSize(*GetSceneObject());
    // Starts from the current size because SetSize takes both axes at once.
    Vector2 size = rect.Size();
    if (horizontalFit == FitMode::PreferredSize) {
        size.x = preferred.x;
    }
    if (verticalFit == FitMode::PreferredSize) {
        size.y = preferred.y;
    }
    rect.SetSize(size);
}

template <>
struct EnumNames<FitMode> {
    // The numbers must follow the declaration order of FitMode.
    static constexpr std::array<std::pair<std::string_view, int>, 2> values{
        {{"Unconstrained", 0}, {"PreferredSize", 1}}};
};

KC_COMPONENT_FIELDS(ContentSizeFitter) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace Engine
