#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Children top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
    KC_COMPONENT(VerticalLayoutGroup)

public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine
