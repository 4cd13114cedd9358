#pragma once

#include <cstdint>

namespace KestroCat::Model {

// Numbers travel in the equipment string; keep them stable.
enum class EquipmentRarity : int32_t {
    Unknown = 0,
    Normal = 1,
    Excellent = 2,
    Fine = 3,
    Rare = 4,
    Epic = 5,
    Legendary = 6,
    Divine = 7,
    Godly = 8,
    Origin = 9,
};

} // namespace KestroCat::Model
