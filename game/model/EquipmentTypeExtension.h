#pragma once

#include "game/model/EquipmentType.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// Presentation of a slot. Values outside 1..12 fall back to the "Unknown" term.
class EquipmentTypeExtension {
public:
    EquipmentTypeExtension() = delete;

    // True for the numbers the enumeration defines, Unknown (0) included.
    static bool IsDefined(int32_t value) { return value >= 0 && value <= 12; }

    static std::string_view GetNameTerm(EquipmentType slot);
    static std::string GetName(EquipmentType slot);
};

} // namespace KestroCat::Model
