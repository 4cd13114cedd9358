#pragma once

#include "game/model/CombatAttributesType.h"

#include <string>

namespace KestroCat::Model {

// One special attribute of a piece; Value is in percent points (wire 306 is 3.06).
class CombatAttribute {
public:
    CombatAttribute(CombatAttributesType id, float value) : _id(id), _value(value) {}

    CombatAttributesType Id() const { return _id; }
    float Value() const { return _value; }

    // "3.06%", or "3" for Gladiator, which is not a percentage.
    std::string GetValueStr() const;

    bool operator==(const CombatAttribute&) const = default;

private:
    CombatAttributesType _id = CombatAttributesType::Unknown;
    float _value = 0.0f;
};

} // namespace KestroCat::Model
