#pragma once

#include "game/model/Equipment.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace KestroCat::Panel {

// Drawing of the parts the equipment screens share: the "[rarity]slot" name, the icon with its
// background and level, and the special attributes.
class EquipmentBlock {
public:
    EquipmentBlock() = delete;

    static std::string DisplayName(const Model::Equipment& equipment);
    // "{name}:  {value}" with the localized name of a base stat term.
    static std::string StatLine(const char* term, int32_t value);
    static void DrawName(Engine::SceneObject* nameObject, const Model::Equipment& equipment);
    static void DrawIcon(Engine::SceneObject* iconBg, Engine::SceneObject* icon, Engine::SceneObject* level,
                         const Model::Equipment& equipment);
    // SpecialAttribute1 and 2 below `parent`; with `withValue`, name, value and info are three
    // texts ("attribute", "value", "info"), else name and value share "attribute".
    static void DrawSpecialAttributes(Engine::SceneObject* parent, const Model::Equipment& equipment,
                                      bool withValue);
};

} // namespace KestroCat::Panel
