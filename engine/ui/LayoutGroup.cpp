#include "engine/ui/LayoutGroup.h"

#include "engine/resources/ComponentRegistry.h"

namespace Engine {

template <>
struct EnumNames<TextAnchor> {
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

KC_COMPONENT_FIELDS(LayoutGroup) {
    type.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
}

} // namespace Engine
