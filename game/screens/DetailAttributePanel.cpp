/*
 * Lists the player's attribute totals as text, one line per attribute. Lines reads the current
 * totals from UserInfoManager and OnInit copies them by position into the texts the template
 * bound. The order built in Lines is therefore a contract with the template's order of texts.
 */
#include "game/screens/DetailAttributePanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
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

// Needs no open panel, as it reads only the store. Indices 0 to 3 are the base stats and 4 to 15
// the combat attributes.
std::vector<std::string> DetailAttributePanel::Lines() {
    using Model::BaseAttributeType;
    using Model::CombatAttributesType;
    auto& store = Manager::UserInfoManager::Instance();
    std::vector<std::string> lines;
    // Attack comes before health here, while EquipmentBlock puts health at index 1 and attack at
    // 2; an index from one must not be used for the other.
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
    const std::vector<std::string> lines = Lines();
    // Stops at the shorter list, so a template with fewer texts shows only the first lines and
    // extra texts keep what they were laid out with.
    for (size_t i = 0; i < lines.size() && i < _lines.size(); ++i) {
        ScreenUtil::SetText(_lines[i], lines[i]);
    }
    ScreenUtil::Attach(_helpBtn, [] { HelpPanel::StartPanel(); });
    // Closes by panel type, so the handler captures no pointer to this panel.
    ScreenUtil::Attach(_closeBtn, [] { PanelOpener<DetailAttributePanel>::Close(); });
}

void DetailAttributePanel::OnBack() {
    PanelOpener<DetailAttributePanel>::Close();
}

KC_COMPONENT_FIELDS(DetailAttributePanel) {
    type.Field("lines", &DetailAttributePanel::_lines)
        .Field("helpBtn", &DetailAttributePanel::_helpBtn)
        .Field("closeBtn", &DetailAttributePanel::_closeBtn);
}
KC_REGISTER_COMPONENT(DetailAttributePanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
