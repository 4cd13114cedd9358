#include "game/screens/DetailAttributePanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "game/core/state/UserInfoManager.h"
#include "game/model/BaseAttributesTypeExtension.h"
#include "game/model/CombatAttributesTypeExtension.h"
#include "game/screens/HelpPanel.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

#include <fmt/format.h>

namespace KestroCat::Panel {

DetailAttributePanel* DetailAttributePanel::StartPanel() {
    return PanelOpener<DetailAttributePanel>::Open();
}

std::vector<std::string> DetailAttributePanel::Lines() {
    using Model::BaseAttributeType;
    using Model::CombatAttributesType;
    auto& store = Manager::UserInfoManager::Instance();
    std::vector<std::string> lines;
    for (BaseAttributeType type : {BaseAttributeType::Speed, BaseAttributeType::Attack,
                                   BaseAttributeType::Health, BaseAttributeType::Defense}) {
        lines.push_back(Model::BaseAttributesTypeExtension::GetName(type) + ":  " +
                        store.GetBaseAttributeValue(type));
    }
    for (CombatAttributesType type :
         {CombatAttributesType::Lifesteal, CombatAttributesType::Counterattack, CombatAttributesType::Combo,
          CombatAttributesType::Evasion, CombatAttributesType::CriticalStrike, CombatAttributesType::Stun,
          CombatAttributesType::IgnoreLifesteal, CombatAttributesType::IgnoreCounterattack,
          CombatAttributesType::IgnoreCombo, CombatAttributesType::IgnoreEvasion,
          CombatAttributesType::IgnoreCriticalStrike, CombatAttributesType::IgnoreStun}) {
        lines.push_back(Model::CombatAttributesTypeExtension::GetName(type) + ":  " +
                        store.GetCombatAttributeValue(type));
    }
    return lines;
}

void DetailAttributePanel::OnInit() {
    Engine::SceneObject* root = GetSceneObject();
    const std::vector<std::string> lines = Lines();
    Engine::SceneObject* list = ScreenUtil::Find(root, "Content/InfoList");
    for (size_t i = 0; i < lines.size(); ++i) {
        ScreenUtil::SetText(list, fmt::format("infoItem ({0})/attribute", i), lines[i]);
    }
    ScreenUtil::Attach(root, "Content/BG/Help", [] { HelpPanel::StartPanel(); });
    ScreenUtil::Attach(root, "Content/CloseBtn", [] { PanelOpener<DetailAttributePanel>::Close(); });
}

void DetailAttributePanel::OnBack() {
    PanelOpener<DetailAttributePanel>::Close();
}

KC_COMPONENT_FIELDS(DetailAttributePanel) {}
KC_REGISTER_COMPONENT(DetailAttributePanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
