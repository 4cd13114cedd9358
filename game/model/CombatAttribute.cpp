/*
 * Formats an attribute's value for display, with a percent sign for every id except Gladiator.
 */
#include "game/model/CombatAttribute.h"

#include "game/model/NumberText.h"

namespace KestroCat::Model {

std::string CombatAttribute::GetValueStr() const {
    std::string text = NumberText::General(_value);
    if (_id != CombatAttributesType::Gladiator) {
        text += '%';
    }
    return text;
}

} // namespace KestroCat::Model
