#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

class SceneObject;

// Overrides the preferred size layout groups see for its object, or takes it out of layout.
class LayoutElement : public Component {
    KC_COMPONENT(LayoutElement)

public:
    // Negative: not overridden.
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;
};

} // namespace Engine
