/*
 * Maps a worn slot to its localization term and, through the installed lookup, to its display
 * text. An out-of-range slot takes the term at index 0.
 */
#include "game/model/EquipmentTypeExtension.h"

#include "game/model/TermLocalizer.h"

#include <array>

namespace KestroCat::Model {

namespace {

// Position equals the enum number, so a new slot needs its term at that index and a wider upper
// bound in GetNameTerm.
constexpr std::array<std::string_view, 13> EquipmentTerms{
    "Unknown",
    "EquipmentType/Shoulder",
    "EquipmentType/Helmet",
    "EquipmentType/Necklace",
    "EquipmentType/Bracer",
    "EquipmentType/Armor",
    "EquipmentType/Gloves",
    "EquipmentType/Belt",
    "EquipmentType/Pants",
    "EquipmentType/Weapon",
    "EquipmentType/Ring",
    "EquipmentType/Shoes",
    "EquipmentType/Shield",
};

} // namespace

std::string_view EquipmentTypeExtension::GetNameTerm(EquipmentType slot) {
    const auto value = static_cast<int32_t>(slot);
    return (value >= 1 && value <= 12) ? EquipmentTerms[static_cast<size_t>(value)] : EquipmentTerms[0];
}

std::string EquipmentTypeExtension::GetName(EquipmentType slot) {
    return TermLocalizer::Localize(GetNameTerm(slot));
}

} // namespace KestroCat::Model
