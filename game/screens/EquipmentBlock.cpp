/*
 * Draws one piece of equipment into the texts and images that a screen's template bound. Draw is
 * the full form, with labelled stats; a screen that wants another form calls DrawIcon, DrawName,
 * SetStat and DrawSpecialAttributes itself. The block keeps no piece between calls, so it must be
 * drawn again when the piece changes. The bound lists are matched by position and may differ in
 * length, which RowAt evens out.
 */
#include "game/screens/EquipmentBlock.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/extensions/StringColorExtension.h"
#include "framework/ui/OutlineEx.h"
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/model/NumberText.h"
#include "game/screens/ScreenUtil.h"

#include <fmt/format.h>

namespace KestroCat::Panel {

using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Extensions::StringColorExtension;

namespace {

// The bound row at index, or null past the rows the template has.
template <class T>
T* RowAt(const std::vector<T*>& list, size_t index) {
    // Gives null instead of reading past the end, so callers can pass any index without checking
    // the template first.
    return index < list.size() ? list[index] : nullptr;
}

} // namespace

std::string EquipmentBlock::DisplayName(const Model::Equipment& equipment) {
    // The space after the bracket is part of the name: rarity R and slot S give "[R] S".
    return "[" + Model::EquipmentRarityExtension::GetName(equipment.Rarity()) + "] " +
           Model::EquipmentTypeExtension::GetName(equipment.Slot());
}

std::string EquipmentBlock::StatLine(const char* term, int32_t value) {
    // The term is a localization key and not the shown text; the label looked up for it is
    // followed by a colon, two spaces and the value.
    return fmt::format("{0}:  {1}", LocalizationExtension::Localization(term), value);
}

void EquipmentBlock::Draw(const Model::Equipment& equipment) {
    DrawName(equipment);
    DrawIcon(equipment);
    // The index fixes the meaning of each text: 0 speed, 1 health, 2 attack, 3 defence.
    // EquipmentInfoPanel writes by the same indices, so a new order must be made in both places
    // and in the template.
    SetStat(0, StatLine("Attribute/Speed", equipment.Speed()));
    SetStat(1, StatLine("Attribute/Health", equipment.Health()));
    SetStat(2, StatLine("Attribute/Attack", equipment.Attack()));
    SetStat(3, StatLine("Attribute/Defence", equipment.Defense()));
    DrawSpecialAttributes(equipment);
}

void EquipmentBlock::DrawName(const Model::Equipment& equipment) {
    if (nameText == nullptr) {
        return;
    }
    nameText->SetText(DisplayName(equipment));
    nameText->SetColor(
        StringColorExtension::ToColor(Model::EquipmentRarityExtension::GetColor(equipment.Rarity())));
    const Engine::Color outline =
        StringColorExtension::ToColor(Model::EquipmentRarityExtension::GetOutLineColor(equipment.Rarity()));
    // The rarity's outline is drawn by the outline effect where the template gives the name one.
    if (auto* effect = nameText->GetSceneObject()->GetComponent<KorvFramework::OutlineEx>()) {
        effect->SetOutlineColor(outline);
    } else {
        // The text's own outline is set only when there is no effect, so the rarity colour goes to
        // one of the two and not to both.
        nameText->SetOutlineColor(outline);
    }
}

void EquipmentBlock::DrawIcon(const Model::Equipment& equipment) {
    ScreenUtil::SetSprite(iconBg, equipment.GetBgPatch());
    ScreenUtil::SetSprite(icon, equipment.GetIconPatch());
    ScreenUtil::SetText(levelText, Model::NumberText::Level(equipment.Level()));
}

void EquipmentBlock::SetStat(size_t index, const std::string& text) {
    ScreenUtil::SetText(RowAt(stats, index), text);
}

void EquipmentBlock::DrawSpecialAttributes(const Model::Equipment& equipment) {
    const auto& attributes = equipment.Attributes();
    // Decided once for the whole block: a single bound value text switches every row to separate
    // name and value.
    const bool withValue = !specialValues.empty();
    // Runs over the rows and not the attributes. With 2 rows, a piece with 1 attribute fills row 0
    // and hides row 1; of 3 attributes the third is not drawn.
    for (size_t n = 0; n < specials.size(); ++n) {
        Engine::SceneObject* element = specials[n];
        if (n >= attributes.size()) {
            ScreenUtil::SetActive(element, false);
            continue;
        }
        // The same block may be redrawn for another piece, so a row hidden earlier has to be shown
        // again.
        ScreenUtil::SetActive(element, true);
        const Model::CombatAttribute& attribute = attributes[n];
        const std::string name = Model::CombatAttributesTypeExtension::GetName(attribute.Id());
        if (withValue) {
            ScreenUtil::SetText(RowAt(specialNames, n), name);
            ScreenUtil::SetText(RowAt(specialValues, n), attribute.GetValueStr());
        } else {
            ScreenUtil::SetText(RowAt(specialNames, n), name + ":  " + attribute.GetValueStr());
        }
        ScreenUtil::SetText(RowAt(specialInfos, n),
                            Model::CombatAttributesTypeExtension::GetInfo(attribute.Id()));
    }
}

// The quoted names are the keys the template's values are bound under, so renaming one here means
// renaming it in the templates too.
KC_COMPONENT_FIELDS(EquipmentBlock) {
    type.Field("nameText", &EquipmentBlock::nameText)
        .Field("iconBg", &EquipmentBlock::iconBg)
        .Field("icon", &EquipmentBlock::icon)
        .Field("levelText", &EquipmentBlock::levelText)
        .Field("stats", &EquipmentBlock::stats)
        .Field("compareIcons", &EquipmentBlock::compareIcons)
        .Field("specials", &EquipmentBlock::specials)
        .Field("specialNames", &EquipmentBlock::specialNames)
        .Field("specialValues", &EquipmentBlock::specialValues)
        .Field("specialInfos", &EquipmentBlock::specialInfos);
}
KC_REGISTER_ROOT_COMPONENT(EquipmentBlock);

} // namespace KestroCat::Panel
