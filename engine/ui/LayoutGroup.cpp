/*
 * Registers the settings shared by layout groups, such as padding, spacing, alignment and child
 * sizing. Arranging is left to the subclasses, since ArrangeChildren is pure virtual and this
 * class only holds the values.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/TextAnchorNames.h"

namespace Engine {

KC_COMPONENT_FIELDS(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

} // namespace Engine
