/*
 * Registers the horizontal layout group, adding no fields of its own.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

KC_COMPONENT_FIELDS(HorizontalLayoutGroup) {}

} // namespace Engine
