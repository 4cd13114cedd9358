#include "game/screens/EquipmentInfoPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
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
    Engine::SceneObject* root = GetSceneObject();
    ScreenUtil::Attach(root, "Content/CloseBtn", [] { PanelOpener<EquipmentInfoPanel>::Close(); });
    if (!_equipment) {
        return;
    }
    const Model::Equipment& e = *_equipment;
    EquipmentBlock::DrawIcon(ScreenUtil::Find(root, "Content/EQIcon/iconBG"),
                             ScreenUtil::Find(root, "Content/EQIcon/Icon"), nullptr, e);
    EquipmentBlock::DrawName(ScreenUtil::Find(root, "Content/EQName"), e);
    ScreenUtil::SetText(root, "Content/EQLevel/levelText", fmt::format("Lv.{0}", e.Level()));
    ScreenUtil::SetText(root, "Content/EQAttribute/SpeedAttribute/value", fmt::format("{0}", e.Speed()));
    ScreenUtil::SetText(root, "Content/EQAttribute/HPAttribute/value", fmt::format("{0}", e.Health()));
    ScreenUtil::SetText(root, "Content/EQAttribute/DamageAttribute/value", fmt::format("{0}", e.Attack()));
    ScreenUtil::SetText(root, "Content/EQAttribute/DefenceAttribute/value", fmt::format("{0}", e.Defense()));
    EquipmentBlock::DrawSpecialAttributes(ScreenUtil::Find(root, "Content/EQAttribute"), e, true);
}

void EquipmentInfoPanel::OnBack() {
    PanelOpener<EquipmentInfoPanel>::Close();
}

KC_COMPONENT_FIELDS(EquipmentInfoPanel) {}
KC_REGISTER_COMPONENT(EquipmentInfoPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
