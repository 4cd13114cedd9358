/*
 * Sizes and places children in a grid of equal cells. The column count comes from the constraint
 * or, when flexible, from the object's current width; rows follow from the number of children that
 * take part in layout. PreferredSize and ArrangeChildren derive columns and rows the same way, so
 * the measured size matches what is placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

int CountLaidOut(SceneObject& object) {
    int count = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        count += LayoutUtility::TakesPartInLayout(*object.Child(i)) ? 1 : 0;
    }
    return count;
}

} // namespace

int GridLayoutGroup::ColumnCount(int childCount) const {
    // A constraint count of zero or less is treated as 1, which also protects the division below.
    const int n = std::max(constraintCount, 1);
    switch (constraint) {
    case GridConstraint::FixedColumnCount:
        return n;
    case GridConstraint::FixedRowCount:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, (childCount + n - 1) / n);
    case GridConstraint::Flexible:
        break;
    }
    // The last cell has no gap after it, hence the extra spacing: width 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3 columns. The 0.001 keeps rounding from losing a column that
    // just fits.
    const float width = GetSceneObject()->GetRectTransform().Size().x - padding.Horizontal();
    return std::max(
        1, static_cast<int>(std::floor((width + cellSpacing.x + 0.001f) / (cellSize.x + cellSpacing.x))));
}

Vector2 GridLayoutGroup::PreferredSize() {
    const int count = CountLaidOut(*GetSceneObject());
    // Columns that would stay empty add no width. Without children one column but no row is
    // counted, so the height is the padding alone.
    const int columns = std::min(ColumnCount(count), std::max(count, 1));
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    return {padding.Horizontal() + columns * cellSize.x + std::max(columns - 1, 0) * cellSpacing.x,
            padding.Vertical() + rows * cellSize.y + std::max(rows - 1, 0) * cellSpacing.y};
}

void GridLayoutGroup::ArrangeChildren() {
    SceneObject& object = *GetSceneObject();
    const int count = CountLaidOut(object);
    const int columns = ColumnCount(count);
    // Only filled columns count towards the block, so a single short row is aligned by its real
    // width.
    const int usedColumns = std::min(columns, std::max(count, 1));
    const int rows = count > 0 ? (count + columns - 1) / columns : 0;
    const Vector2 size = object.GetRectTransform().Size();
    const Vector2 block{usedColumns * cellSize.x + (usedColumns - 1) * cellSpacing.x,
                        rows * cellSize.y + std::max(rows - 1, 0) * cellSpacing.y};
    // Leftover space is shared out by alignment: with 300 spare and a fraction of 0.5 the block
    // moves 150. A block too big for the object starts at the padding and overflows.
    const Vector2 start{padding.left + std::max(size.x - padding.Horizontal() - block.x, 0.0f) *
                                           HorizontalFraction(childAlignment),
                        padding.top + std::max(size.y - padding.Vertical() - block.y, 0.0f) *
                                          VerticalFraction(childAlignment)};
    // Counts placed children only, so skipped ones leave no hole.
    int index = 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = *object.Child(i);
        if (!LayoutUtility::TakesPartInLayout(child)) {
            continue;
        }
        // With 3 columns, index 4 lands in column 1, row 1.
        const int column = index % columns, row = index / columns;
        LayoutUtility::PlaceFromTopLeft(
            child,
            {start.x + column * (cellSize.x + cellSpacing.x), start.y + row * (cellSize.y + cellSpacing.y)},
            cellSize);
        ++index;
    }
}

template <>
struct EnumNames<GridConstraint> {
    static constexpr std::array<std::pair<std::string_view, int>, 3> values{
        {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};
};

KC_COMPONENT_FIELDS(GridLayoutGroup) {
    // Here "spacing" sets the two-axis cellSpacing, not the single float that LayoutGroup
    // registers under that name.
    type.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::cellSpacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace Engine
