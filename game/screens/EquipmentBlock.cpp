#include "game/screens/EquipmentBlock.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/extensions/StringColorExtension.h"
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/screens/ScreenUtil.h"

#include <fmt/format.h>

namespace KestroCat::Panel {

using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Extensions::StringColorExtension;

std::string EquipmentBlock::DisplayName(const Model::Equipment& equipment) {
    return "[" + Model::EquipmentRarityExtension::GetName(equipment.Rarity()) + "]" +
           Model::EquipmentTypeExtension::GetName(equipment.Slot());
}

std::string EquipmentBlock::StatLine(const char* term, int32_t value) {
    return fmt::format("{0}:  {1}", LocalizationExtension::Localization(term), value);
}

void EquipmentBlock::DrawName(Engine::SceneObject* nameObject, const Model::Equipment& equipment) {
    Engine::Text* text = nameObject != nullptr ? nameObject->GetComponent<Engine::Text>() : nullptr;
    if (text == nullptr) {
        return;
    }
    text->SetText(DisplayName(equipment));
    text->SetColor(
        StringColorExtension::ToColor(Model::EquipmentRarityExtension::GetColor(equipment.Rarity())));
    text->SetOutlineColor(
        StringColorExtension::ToColor(Model::EquipmentRarityExtension::GetOutLineColor(equipment.Rarity())));
}

void EquipmentBlock::DrawIcon(Engine::SceneObject* iconBg, Engine::SceneObject* icon,
                              Engine::SceneObject* level, const Model::Equipment& equipment) {
    ScreenUtil::SetSprite(iconBg != nullptr ? iconBg->GetComponent<Engine::Image>() : nullptr,
                          equipment.GetBgPatch());
    ScreenUtil::SetSprite(icon != nullptr ? icon->GetComponent<Engine::Image>() : nullptr,
                          equipment.GetIconPatch());
    if (level != nullptr) {
        ScreenUtil::SetText(level->GetComponent<Engine::Text>(), fmt::format("Lv.{0}", equipment.Level()));
    }
}

void EquipmentBlock::DrawSpecialAttributes(Engine::SceneObject* parent, const Model::Equipment& equipment,
                                           bool withValue) {
    const auto& attributes = equipment.Attributes();
    for (size_t n = 1; n <= 2; ++n) {
        Engine::SceneObject* element = ScreenUtil::Find(parent, fmt::format("SpecialAttribute{0}", n));
        if (element == nullptr) {
            continue;
        }
        if (attributes.size() < n) {
            ScreenUtil::SetActive(element, false);
            continue;
        }
        ScreenUtil::SetActive(element, true);
        const Model::CombatAttribute& attribute = attributes[n - 1];
        const std::string name = Model::CombatAttributesTypeExtension::GetName(attribute.Id());
        if (withValue) {
            ScreenUtil::SetText(element, "attribute", name);
            ScreenUtil::SetText(element, "value", attribute.GetValueStr());
        } else {
            ScreenUtil::SetText(element, "attribute", name + ":  " + attribute.GetValueStr());
        }
        ScreenUtil::SetText(element, "info", Model::CombatAttributesTypeExtension::GetInfo(attribute.Id()));
    }
}

} // namespace KestroCat::Panel
