/*
 * Shows one piece's details without any action on it. StartPanel opens the panel and then stores
 * the piece, and OnInit draws it through the shared EquipmentBlock. SetEquipment draws nothing, so
 * the piece has to be stored before OnInit runs.
 */
#include "game/screens/EquipmentInfoPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/screens/EquipmentBlock.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

#include <fmt/format.h>

namespace KestroCat::Panel {

EquipmentInfoPanel* EquipmentInfoPanel::StartPanel(Model::EquipmentPtr equipment) {
    auto* panel = PanelOpener<EquipmentInfoPanel>::Open();
    if (panel != nullptr) {
        panel->SetEquipment(std::move(equipment));
    }
    return panel;
}

void EquipmentInfoPanel::OnInit() {
    ScreenUtil::Attach(_closeBtn, [] { PanelOpener<EquipmentInfoPanel>::Close(); });
    // The close button is attached before this check, so a panel without a piece can still be
    // closed.
    if (!_equipment || _block == nullptr) {
        return;
    }
    const Model::Equipment& e = *_equipment;
    _block->DrawIcon(e);
    _block->DrawName(e);
    // Writes bare numbers instead of calling Draw, which would put a label before each: 120 here,
    // "name:  120" there.
    _block->SetStat(0, fmt::format("{0}", e.Speed()));
    _block->SetStat(1, fmt::format("{0}", e.Health()));
    _block->SetStat(2, fmt::format("{0}", e.Attack()));
    _block->SetStat(3, fmt::format("{0}", e.Defense()));
    _block->DrawSpecialAttributes(e);
}

void EquipmentInfoPanel::OnBack() {
    PanelOpener<EquipmentInfoPanel>::Close();
}

KC_COMPONENT_FIELDS(EquipmentInfoPanel) {
    type.Field("block", &EquipmentInfoPanel::_block).Field("closeBtn", &EquipmentInfoPanel::_closeBtn);
}
KC_REGISTER_COMPONENT(EquipmentInfoPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
