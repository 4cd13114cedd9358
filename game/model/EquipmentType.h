#pragma once

#include <cstdint>

namespace KestroCat::Model {

// The slot a piece is worn in; one worn piece per slot. Numbers travel in the equipment string.
enum class EquipmentType : int32_t {
    Unknown = 0,
    Shoulder = 1,
    Helmet = 2,
    Necklace = 3,
    Bracer = 4,
    Armor = 5,
    Gloves = 6,
    Belt = 7,
    Pants = 8,
    Weapon = 9,
    Ring = 10,
    Shoes = 11,
    Shield = 12,
};

} // namespace KestroCat::Model
