#include "engine/ui/RectMask.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

KC_COMPONENT_FIELDS(RectMask) {}

} // namespace Engine
