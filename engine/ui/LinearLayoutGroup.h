#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children one after another along one axis: top to bottom, or left to right.
class LinearLayoutGroup : public LayoutGroup {
    KC_COMPONENT(LinearLayoutGroup)

public:
    void ArrangeChildren() override;
    Vector2 PreferredSize() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    Vector2 ChildSize(SceneObject& child, Vector2 inner) const;

    bool _vertical;
};

} // namespace Engine
