/*
 * Pairs the nine spellings of TextAnchor with their integer values by specialising EnumNames.
 */
#pragma once

#include "engine/resources/FieldValue.h"
#include "engine/ui/TextAnchor.h"

#include <array>
#include <string_view>
#include <utility>

namespace Engine {

// The names templates use for TextAnchor fields (Text, layout groups).
template <>
struct EnumNames<TextAnchor> {
    // Numbers must follow the order of the enumerators, because HorizontalFraction and
    // VerticalFraction compute from them: MiddleRight is 5, so 5 % 3 * 0.5 = 1 is the right edge
    // and 5 / 3 * 0.5 = 0.5 the middle. Reordering the enum means renumbering here.
    static constexpr std::array<std::pair<std::string_view, int>, 9> values{{{"UpperLeft", 0},
                                                                             {"UpperCenter", 1},
                                                                             {"UpperRight", 2},
                                                                             {"MiddleLeft", 3},
                                                                             {"MiddleCenter", 4},
                                                                             {"MiddleRight", 5},
                                                                             {"LowerLeft", 6},
                                                                             {"LowerCenter", 7},
                                                                             {"LowerRight", 8}}};
};

} // namespace Engine
