#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Children in equal cells, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    KC_COMPONENT(GridLayoutGroup)

public:
    Vector2 cellSize{100, 100};
    Vector2 cellSpacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void ArrangeChildren() override;
    Vector2 PreferredSize() override;
    int ColumnCount(int childCount) const;
};

} // namespace Engine
