#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

// Clips drawing and pointers of everything below to this object's rectangle.
class RectMask : public Component {
    KC_COMPONENT(RectMask)
};

} // namespace Engine
