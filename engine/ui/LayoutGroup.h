#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// Places the active children of its object (those a LayoutElement does not exclude) every frame.
class LayoutGroup : public Component, public LayoutSource {
    KC_COMPONENT(LayoutGroup)

public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets the children's widths/heights (to their preferred size, or to the
    // whole inner size with force-expand) or leaves them as they are.
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    virtual void ArrangeChildren() = 0;
};

} // namespace Engine
