/*
 * Shows one equipment slot in one of two looks, empty or filled, and passes taps on to a callback.
 * SetData stores the piece and switches the look; Awake attaches the button once, and its handler
 * reads the stored piece and callback at the time of the tap.
 */
#include "game/screens/EquipmentItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/ButtonExtension.h"
#include "game/model/EquipmentTypeExtension.h"
#include "game/model/NumberText.h"
#include "game/screens/ScreenUtil.h"

namespace KestroCat::UI {

using Panel::ScreenUtil;

void EquipmentItem::Awake() {
    KorvFramework::ButtonExtension::AddMyListener(actionBtn, [this] {
        if (_clickAction) {
            // Passes on whatever SetData stored last, which can be null, so the callback has to
            // handle an empty slot.
            _clickAction(_equipment);
        }
    });
}

void EquipmentItem::SetData(Model::EquipmentPtr equipment) {
    _equipment = std::move(equipment);
    ScreenUtil::SetSprite(bg, _equipment ? _equipment->GetBgPatch() : std::string());
    // Comes after the piece is stored, since it judges the stored one. It must hold for a null
    // piece, because the filled branch below reads the level without a check.
    const bool empty = IsLevel0();
    ScreenUtil::SetActive(notGO, empty);
    ScreenUtil::SetActive(haveGO, !empty);
    std::string desc;
    if (empty) {
        // An empty slot that still has a piece object is labelled with the slot's name; a filled
        // one shows its level.
        desc = _equipment ? Model::EquipmentTypeExtension::GetName(_equipment->Slot()) : std::string();
    } else {
        desc = Model::NumberText::Level(_equipment->Level());
    }
    ScreenUtil::SetSprite(empty ? notIcon : haveIcon, _equipment ? _equipment->GetIconPatch() : "");
    ScreenUtil::SetText(empty ? notDesc : haveDesc, desc);
}

KC_COMPONENT_FIELDS(EquipmentItem) {
    type.Field("actionBtn", &EquipmentItem::actionBtn)
        .Field("bg", &EquipmentItem::bg)
        .Field("notGO", &EquipmentItem::notGO)
        .Field("notIcon", &EquipmentItem::notIcon)
        .Field("notDesc", &EquipmentItem::notDesc)
        .Field("haveGO", &EquipmentItem::haveGO)
        .Field("haveIcon", &EquipmentItem::haveIcon)
        .Field("haveDesc", &EquipmentItem::haveDesc);
}
KC_REGISTER_ROOT_COMPONENT(EquipmentItem);

} // namespace KestroCat::UI
