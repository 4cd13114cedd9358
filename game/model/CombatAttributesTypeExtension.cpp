/*
 * Builds the localization terms and plain names of combat attributes from one table of member
 * names. The name and info texts share TermOf and differ only in the prefix they pass; GetName and
 * GetInfo then localize the result.
 */
#include "game/model/CombatAttributesTypeExtension.h"

#include "game/model/TermLocalizer.h"

#include <array>
#include <cstdint>

namespace KestroCat::Model {

namespace {

// The index is the enum's number, so the order must follow CombatAttributesType; a new member
// needs an entry here and wider limits in IsListed and GetMemberName.
constexpr std::array<std::string_view, 21> Members{
    "Unknown",         "Stun",
    "Combo",           "CriticalStrike",
    "Lifesteal",       "Evasion",
    "Counterattack",   "IgnoreStun",
    "IgnoreCombo",     "IgnoreCriticalStrike",
    "IgnoreEvasion",   "IgnoreCounterattack",
    "Brutality",       "Benevolence",
    "Muddiness",       "Prohibition",
    "Recovery",        "Bullying",
    "Plunder",         "Gladiator",
    "IgnoreLifesteal",
};

constexpr std::string_view UnknownTerm = "Unknown";

std::string TermOf(CombatAttributesType id, std::string_view prefix) {
    // Id 0 counts as unlisted too, so it yields the bare "Unknown" without a prefix, while 3 with
    // the name prefix yields "EquipmentAttributes/CriticalStrike".
    if (!CombatAttributesTypeExtension::IsListed(id)) {
        return std::string(UnknownTerm);
    }
    std::string term(prefix);
    term += Members[static_cast<size_t>(id)];
    return term;
}

} // namespace

bool CombatAttributesTypeExtension::IsListed(CombatAttributesType id) {
    const auto value = static_cast<int32_t>(id);
    return value >= 1 && value <= 20;
}

std::string CombatAttributesTypeExtension::GetNameTerm(CombatAttributesType id) {
    return TermOf(id, "EquipmentAttributes/");
}

std::string CombatAttributesTypeExtension::GetInfoTerm(CombatAttributesType id) {
    return TermOf(id, "CombatAttributesType/");
}

std::string CombatAttributesTypeExtension::GetName(CombatAttributesType id) {
    return TermLocalizer::Localize(GetNameTerm(id));
}

std::string CombatAttributesTypeExtension::GetInfo(CombatAttributesType id) {
    return TermLocalizer::Localize(GetInfoTerm(id));
}

std::string CombatAttributesTypeExtension::GetMemberName(CombatAttributesType id) {
    const auto value = static_cast<int32_t>(id);
    // Starts at 0, unlike IsListed, so 0 gives "Unknown" from the table, while 25 gives "25".
    if (value >= 0 && value <= 20) {
        return std::string(Members[static_cast<size_t>(value)]);
    }
    return std::to_string(value);
}

} // namespace KestroCat::Model
