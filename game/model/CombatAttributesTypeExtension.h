#pragma once

#include "game/model/CombatAttributesType.h"

#include <string>
#include <string_view>

namespace KestroCat::Model {

// Presentation of a combat attribute id. Ids outside 1..20 use the "Unknown" term for both texts.
class CombatAttributesTypeExtension {
public:
    CombatAttributesTypeExtension() = delete;

    static bool IsListed(CombatAttributesType id);

    // "EquipmentAttributes/<Member>"
    static std::string GetNameTerm(CombatAttributesType id);
    // "CombatAttributesType/<Member>"
    static std::string GetInfoTerm(CombatAttributesType id);
    static std::string GetName(CombatAttributesType id);
    static std::string GetInfo(CombatAttributesType id);

    // The member name ("CriticalStrike"), or the number for an id the enumeration does not list.
    static std::string GetMemberName(CombatAttributesType id);
};

} // namespace KestroCat::Model
