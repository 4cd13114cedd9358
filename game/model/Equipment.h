#pragma once

#include "game/model/CombatAttribute.h"
#include "game/model/EquipmentRarity.h"
#include "game/model/EquipmentType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Model {

class Equipment;
// Pieces are shared between the store, the core loop and the screens, and never changed once built.
using EquipmentPtr = std::shared_ptr<const Equipment>;

// One piece of equipment, decoded from the server's equipment string
// "rarity_level_slot_speed#health#attack#defense[_id:value#id:value...]".
class Equipment {
public:
    Equipment(EquipmentRarity rarity, int32_t level, EquipmentType slot, int32_t speed, int32_t health,
              int32_t attack, int32_t defense, std::vector<CombatAttribute> attributes);

    // Throws EquipmentParseError for empty input, a field count other than 4 or 5, or an undefined
    // rarity or slot; every other flaw reads as 0 or skips the attribute entry.
    static Equipment ParseEquipment(std::string_view input);
    static EquipmentPtr ParseShared(std::string_view input);

    EquipmentRarity Rarity() const { return _rarity; }
    int32_t Level() const { return _level; }
    EquipmentType Slot() const { return _slot; }
    int32_t Speed() const { return _speed; }
    int32_t Health() const { return _health; }
    int32_t Attack() const { return _attack; }
    int32_t Defense() const { return _defense; }
    const std::vector<CombatAttribute>& Attributes() const { return _attributes; }

    // One-line log text with localized names.
    std::string ToString() const;
    // The equipment string the server sends; ParseEquipment reads it back to an equal piece.
    std::string ToEquipmentString() const;

    std::string GetIconPatch() const;
    std::string GetBgPatch() const;

    bool operator==(const Equipment&) const = default;

private:
    EquipmentRarity _rarity;
    int32_t _level;
    EquipmentType _slot;
    int32_t _speed;
    int32_t _health;
    int32_t _attack;
    int32_t _defense;
    std::vector<CombatAttribute> _attributes;
};

} // namespace KestroCat::Model
