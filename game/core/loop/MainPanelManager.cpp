/*
 * Keeps the one pending piece in _boxEquipment and runs the loop around it: OpenBox asks for a
 * piece, one of the UpdateBoxEquipment calls stores it, and the compare panel sets it beside the
 * worn one. Player data and worn equipment live in UserInfoManager and are reached by reference.
 * Panels open through _screens, so nothing opens until SetScreens has supplied one. OpenBox raises
 * _openBoxInFlight, and further calls do nothing until EndOpenBoxFlight lowers it.
 */
#include "game/core/loop/MainPanelManager.h"

#include "engine/core/Log.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/state/StateRules.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"

#include <exception>
#include <utility>

namespace KestroCat::Manager {

namespace {

using KorvFramework::Extensions::LocalizationExtension;

// Name and separator are localized, the value goes in as it is: a term shown as "Speed" with the
// value "12" gives "Speed：12" where the separator has no text of its own.
std::string Line(std::string_view term, const std::string& value) {
    return LocalizationExtension::Localization(term) +
           LocalizationExtension::Localization(MainPanelManager::NameSeparator) + value;
}

} // namespace

Model::UserInfo& MainPanelManager::UserInfo() {
    return UserInfoManager::Instance().UserInfo();
}

// A reference, not a copy: edits made through it land in the store's own list.
std::vector<Model::EquipmentPtr>& MainPanelManager::EquipmentList() {
    return UserInfoManager::Instance().Equipments();
}

void MainPanelManager::OpenBox() {
    if (_openBoxInFlight) {
        return;
    }
    if (UserInfo().BoxInfo.Count > 0) {
        // Raised before the send, so a call that arrives while the send is running is already
        // refused.
        _openBoxInFlight = true;
        Socket::SocketManager::Sender().SendOpenBox();
        return;
    }
    // Called through a copy, so the callback may clear or replace stopAutoOpen without destroying
    // the function that is running.
    if (auto stop = stopAutoOpen) {
        stop();
    }
    UI::GameToast::ShowCenter(LocalizationExtension::Localization(NoBoxText), NoBoxSeconds);
}

Model::EquipmentPtr MainPanelManager::FindUsedEquipmentByBoxEquipment(const Model::EquipmentPtr& equipment) {
    return Rules::FindWorn(EquipmentList(), equipment);
}

int MainPanelManager::UpdateEquipment(const Model::EquipmentPtr& equipment) {
    return Rules::PutOn(EquipmentList(), equipment);
}

void MainPanelManager::ShowCompareEquipmentPanel(Engine::SceneObject* parentTransform) {
    if (!_boxEquipment) {
        return;
    }
    const Model::EquipmentPtr worn = FindUsedEquipmentByBoxEquipment(_boxEquipment);
    // Null here means no entry was found for the piece's slot, and then no panel opens. An
    // empty-slot placeholder (level 0) does open it, with null passed as the current piece.
    if (!worn || !_screens) {
        return;
    }
    _screens->OpenCompareEquipmentPanel(parentTransform, _boxEquipment, worn->Level() > 0 ? worn : nullptr);
}

void MainPanelManager::ShowEquipmentInfoPanel(const Model::EquipmentPtr& equipment) {
    // Level 0 marks an empty-slot placeholder, which has nothing to show.
    if (!equipment || equipment->Level() == 0 || !_screens) {
        return;
    }
    _screens->OpenEquipmentInfoPanel(equipment);
}

void MainPanelManager::ShowDetailAttributePanel() {
    if (_screens) {
        _screens->OpenDetailAttributePanel();
    }
}

std::vector<std::string> MainPanelManager::GetAttributesList() {
    using Model::BaseAttributeType;
    using Model::CombatAttributesType;
    auto& store = UserInfoManager::Instance();
    std::vector<std::string> lines;
    // Four base lines plus the six entries of combat, whose order is the display order.
    lines.reserve(10);
    lines.push_back(Line("Attribute/Health", store.GetBaseAttributeValue(BaseAttributeType::Health)));
    lines.push_back(Line("Attribute/Speed", store.GetBaseAttributeValue(BaseAttributeType::Speed)));
    lines.push_back(Line("Attribute/Attack", store.GetBaseAttributeValue(BaseAttributeType::Attack)));
    lines.push_back(Line("Attribute/Defence", store.GetBaseAttributeValue(BaseAttributeType::Defense)));
    constexpr std::pair<const char*, CombatAttributesType> combat[] = {
        {"EquipmentAttributes/Stun", CombatAttributesType::Stun},
        {"EquipmentAttributes/Evasion", CombatAttributesType::Evasion},
        {"EquipmentAttributes/Lifesteal", CombatAttributesType::Lifesteal},
        {"EquipmentAttributes/Counterattack", CombatAttributesType::Counterattack},
        {"EquipmentAttributes/Combo", CombatAttributesType::Combo},
        {"EquipmentAttributes/CriticalStrike", CombatAttributesType::CriticalStrike},
    };
    for (const auto& [term, type] : combat) {
        lines.push_back(Line(term, store.GetCombatAttributeValue(type)));
    }
    return lines;
}

void MainPanelManager::UpdateBoxEquipmentByStr(std::string_view equipmentStr) {
    if (equipmentStr.empty()) {
        return;
    }
    try {
        // The assignment happens only after parsing has returned, which is why a throw leaves the
        // earlier piece in place.
        _boxEquipment = Model::Equipment::ParseShared(equipmentStr);
    } catch (const std::exception& e) {
        Engine::Log::Error("宝箱装备解析失败: {}", e.what());
    }
}

} // namespace KestroCat::Manager
