#pragma once

#include "game/model/EquipmentRarity.h"
#include "game/model/RarityColor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// Presentation of a rarity. Values outside 1..9 fall back to the "Unknown" term and white.
class EquipmentRarityExtension {
public:
    EquipmentRarityExtension() = delete;

    // True for the numbers the enumeration defines, Unknown (0) included.
    static bool IsDefined(int32_t value) { return value >= 0 && value <= 9; }

    static std::string_view GetNameTerm(EquipmentRarity rarity);
    static std::string GetName(EquipmentRarity rarity);
    static RarityColor GetRarityColor(EquipmentRarity rarity);
    static std::string_view GetColor(EquipmentRarity rarity) { return GetRarityColor(rarity).Color; }
    static std::string_view GetOutLineColor(EquipmentRarity rarity) { return GetRarityColor(rarity).OutLine; }
};

} // namespace KestroCat::Model
