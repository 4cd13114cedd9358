#pragma once

#include <cstdint>

namespace KestroCat::Model {

// Special attributes of a piece. Ids from the server are kept even when they are not listed here.
enum class CombatAttributesType : int32_t {
    Unknown = 0,
    Stun = 1,
    Combo = 2,
    CriticalStrike = 3,
    Lifesteal = 4,
    Evasion = 5,
    Counterattack = 6,
    IgnoreStun = 7,
    IgnoreCombo = 8,
    IgnoreCriticalStrike = 9,
    IgnoreEvasion = 10,
    IgnoreCounterattack = 11,
    Brutality = 12,
    Benevolence = 13,
    Muddiness = 14,
    Prohibition = 15,
    Recovery = 16,
    Bullying = 17,
    Plunder = 18,
    Gladiator = 19,
    IgnoreLifesteal = 20,
};

} // namespace KestroCat::Model
