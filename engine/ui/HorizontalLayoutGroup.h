#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Children left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
    KC_COMPONENT(HorizontalLayoutGroup)

public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace Engine
