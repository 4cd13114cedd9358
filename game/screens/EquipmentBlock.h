#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "game/model/Equipment.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// The parts of one piece's description that the equipment screens share, bound by the screen's
// template: the "[rarity]slot" name, the icon with its background and level, the four base stat
// texts (speed, health, attack, defence; their compare arrows where the screen has them) and the
// two special attribute rows. Main thread only.
class EquipmentBlock : public Engine::Component {
    KC_COMPONENT(EquipmentBlock)

public:
    static std::string DisplayName(const Model::Equipment& equipment);
    // "{name}:  {value}" with the localized name of a base stat term.
    static std::string StatLine(const char* term, int32_t value);

    Engine::Text* nameText = nullptr;
    Engine::Image* iconBg = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* levelText = nullptr;
    std::vector<Engine::Text*> stats;
    std::vector<Engine::Image*> compareIcons;
    std::vector<Engine::SceneObject*> specials;
    std::vector<Engine::Text*> specialNames;
    // Empty where the name and value share one text.
    std::vector<Engine::Text*> specialValues;
    std::vector<Engine::Text*> specialInfos;

    // The piece as the equipment screens draw it: name, icon, the four "name:  value" stat lines
    // and the special attributes (compare arrows are the compare screen's own).
    void Draw(const Model::Equipment& equipment);
    void DrawName(const Model::Equipment& equipment);
    // The background, the icon and "Lv.{level}".
    void DrawIcon(const Model::Equipment& equipment);
    // The base stat text `index` (0 speed … 3 defence); out of range writes nothing.
    void SetStat(size_t index, const std::string& text);
    // Shows one row per special attribute of the piece (at most the rows there are) and hides
    // the rest; name and value go to their own texts where the block has value texts, else to
    // one "name:  value".
    void DrawSpecialAttributes(const Model::Equipment& equipment);
};

} // namespace KestroCat::Panel
