/*
 * Registers the vertical layout group as a component, adding no fields here.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

KC_COMPONENT_FIELDS(VerticalLayoutGroup) {}

} // namespace Engine
