/*
 * Registers the layout overrides as fields, bound directly to the members, so no setter code runs.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

KC_COMPONENT_FIELDS(LayoutElement) {
    type.Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
}

} // namespace Engine
