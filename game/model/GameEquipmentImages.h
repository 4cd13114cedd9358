#pragma once

#include <string_view>

namespace KestroCat::Define {

// Sprite path prefixes (no extension) of equipment icons and backgrounds.
struct GameEquipmentImages {
    GameEquipmentImages() = delete;

    static constexpr std::string_view EquipmentIcon = "Equipment/equipment-icon-";
    static constexpr std::string_view EquipmentBg = "Equipment/equipment-bg-";
};

} // namespace KestroCat::Define
