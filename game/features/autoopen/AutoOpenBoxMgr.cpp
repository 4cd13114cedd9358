/*
 * Runs a loop that opens a box, judges the piece and either sells it and opens the next or leaves
 * it to the player. StartAutoOpenBox sets the flag and opens; CheckAutoOpenBox judges a piece
 * handed to it and, for a sale, starts a coroutine that waits, sells, waits and opens again. The
 * flag and the held coroutine handle are the loop's shared state: stopping clears both, and the
 * coroutine looks at the flag after each wait. The filters come from settings loaded once from the
 * key-value store and checked against the option lists, since their values serve as indices.
 */
#include "game/features/autoopen/AutoOpenBoxMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/ui/GameToast.h"
#include "game/protocol/ErrorMsg.h"

#include <algorithm>
#include <string>

namespace KestroCat::Manager {

namespace {

using Model::CombatAttributesType;

bool HasAttribute(const Model::Equipment& equipment, CombatAttributesType condition) {
    const auto& attributes = equipment.Attributes();
    // Unknown stands for any attribute, yet the piece must have at least one: an empty list fails
    // this condition too.
    if (condition == CombatAttributesType::Unknown) {
        return !attributes.empty();
    }
    return std::any_of(attributes.begin(), attributes.end(),
                       [condition](const Model::CombatAttribute& a) { return a.Id() == condition; });
}

template <class List>
bool InList(const List& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace

AutoOpenBoxMgr::AutoOpenBoxMgr() {
    // Stored settings refer to these positions, so reordering a list changes the meaning of saved
    // filters: index 1 is Lifesteal here and IgnoreLifesteal in the second list.
    _dropdown02Mapping = {CombatAttributesType::Unknown,       CombatAttributesType::Lifesteal,
                          CombatAttributesType::Counterattack, CombatAttributesType::Evasion,
                          CombatAttributesType::Combo,         CombatAttributesType::Stun,
                          CombatAttributesType::CriticalStrike};
    _dropdown13Mapping = {CombatAttributesType::Unknown,
                          CombatAttributesType::IgnoreLifesteal,
                          CombatAttributesType::IgnoreCounterattack,
                          CombatAttributesType::IgnoreCombo,
                          CombatAttributesType::IgnoreEvasion,
                          CombatAttributesType::IgnoreCriticalStrike,
                          CombatAttributesType::IgnoreStun};
    _errorSubscription = KorvFramework::MulticastProxy::Instance().Listen(
        Define::KestroCatNotifyConstants::Error, [this](const Model::ErrorMsg& error) { OnMsgError(error); });
    MainPanelManager::Instance().stopAutoOpen = [this] { StopAutoSaleEquipmnet(); };
}

AutoOpenBoxMgr::~AutoOpenBoxMgr() {
    StopRoutine();
    // The hook captured `this`, so it must not outlive the object.
    MainPanelManager::Instance().stopAutoOpen = nullptr;
}

Model::AutoOpenBoxData& AutoOpenBoxMgr::GetAutoOpenBoxUIDate() {
    KC_VERIFY_MAIN_THREAD("AutoOpenBoxMgr");
    if (_uiData) {
        return *_uiData;
    }
    auto& store = Engine::KeyValueStore::Instance();
    // The defaults are put in place before anything is read, so every exit below returns a usable
    // object, and a rejected record is neither read nor logged again on later calls.
    _uiData.emplace();
    if (!store.HasKey(_dataName)) {
        return *_uiData;
    }
    const std::string text = store.GetString(_dataName);
    std::string why;
    std::optional<Model::AutoOpenBoxData> stored = Model::AutoOpenBoxData::FromJson(text, &why);
    if (stored) {
        // A rarity option past the list, or a condition index past its list, would read past
        // them when filtering; such a record (hand-edited, or from another build) is not used.
        constexpr int rarityOptions = static_cast<int>(Model::EquipmentRarity::Origin) - RarityOffset + 1;
        const bool inRange = stored->EquipRarityValue >= 0 && stored->EquipRarityValue < rarityOptions &&
                             InList(_dropdown02Mapping, stored->EquipPropertiesFilter0Value) &&
                             InList(_dropdown13Mapping, stored->EquipPropertiesFilter1Value) &&
                             InList(_dropdown02Mapping, stored->EquipPropertiesFilter2Value) &&
                             InList(_dropdown13Mapping, stored->EquipPropertiesFilter3Value) &&
                             stored->OpenBoxCount >= 0 && stored->OpenBoxCount < BoxCountOptions;
        if (inRange) {
            *_uiData = *stored;
            return *_uiData;
        }
        why = "a value is outside its options";
    }
    Engine::Log::Warning("Automatic opening settings cannot be used ({}), the defaults apply: {}", why, text);
    return *_uiData;
}

void AutoOpenBoxMgr::Save() {
    KC_VERIFY_MAIN_THREAD("AutoOpenBoxMgr");
    if (!_uiData) {
        return;
    }
    Engine::KeyValueStore::Instance().SetString(_dataName, _uiData->ToJson());
}

void AutoOpenBoxMgr::StartAutoOpenBox() {
    KC_VERIFY_MAIN_THREAD("AutoOpenBoxMgr");
    // A sale still waiting from an earlier run could otherwise fire at the piece this opening
    // brings.
    StopRoutine();
    _autoOpenBoxState = true;
    MainPanelManager::Instance().OpenBox();
}

bool AutoOpenBoxMgr::CheckAutoOpenBox(const Model::EquipmentPtr& equipment) {
    KC_VERIFY_MAIN_THREAD("AutoOpenBoxMgr");
    if (!equipment) {
        return false;
    }
    Engine::Log::Info("Automatic opening piece: {}", equipment->ToString());
    if (!CheckAutoSale(*equipment)) {
        UI::GameToast::Show(KorvFramework::Extensions::LocalizationExtension::Localization(AutoOpenEndTerm));
        return false;
    }
    KorvFramework::KorvEntry* entry = KorvFramework::KorvEntry::Instance();
    if (entry == nullptr) {
        // Nothing could time the sale: the piece stays for the player.
        Engine::Log::Error("Automatic opening stops: no entry object to run the sale on");
        StopAutoSaleEquipmnet();
        return false;
    }
    // Only one routine may be held: overwriting a live handle would leave the earlier routine
    // running with no way to stop it from here.
    StopRoutine();
    _routine = entry->StartCoroutine(AutoSaleEquipmnet());
    return true;
}

bool AutoOpenBoxMgr::CheckAutoSale(const Model::Equipment& equipment) {
    const Model::AutoOpenBoxData& data = GetAutoOpenBoxUIDate();
    const int rarity = static_cast<int>(equipment.Rarity());
    // This guard comes before the rarity threshold, so with the toggle on a Divine or higher piece
    // is kept whatever the other settings say.
    if (data.Filter3Toggle && rarity >= static_cast<int>(Model::EquipmentRarity::Divine)) {
        return false;
    }
    // Option 3 gives a threshold of 3 + 2 = 5: rarity 4 is sold without a look at its attributes,
    // while rarity 5 goes on to the filters.
    if (rarity < data.EquipRarityValue + RarityOffset) {
        return true;
    }
    if (!data.Filter1Toggle && !data.Filter2Toggle) {
        return false;
    }
    // Each filter needs both of its conditions, but meeting either filter keeps the piece. A
    // filter switched off counts as not met, and its indices are not looked up. at() throws for an
    // index outside the list.
    const bool first =
        data.Filter1Toggle &&
        CheckEquipemtAttributes(equipment, _dropdown02Mapping.at(data.EquipPropertiesFilter0Value),
                                _dropdown13Mapping.at(data.EquipPropertiesFilter1Value));
    const bool second =
        data.Filter2Toggle &&
        CheckEquipemtAttributes(equipment, _dropdown02Mapping.at(data.EquipPropertiesFilter2Value),
                                _dropdown13Mapping.at(data.EquipPropertiesFilter3Value));
    return !first && !second;
}

bool AutoOpenBoxMgr::CheckEquipemtAttributes(const Model::Equipment& equipment,
                                             CombatAttributesType condition0,
                                             CombatAttributesType condition1) {
    return HasAttribute(equipment, condition0) && HasAttribute(equipment, condition1);
}

Engine::Routine AutoOpenBoxMgr::AutoSaleEquipmnet() {
    co_await Engine::WaitForSeconds{StepSeconds};
    if (!_autoOpenBoxState) {
        co_return;
    }
    Socket::SocketManager::Sender().SendSaleEquipment();
    co_await Engine::WaitForSeconds{StepSeconds};
    // The handle is dropped before OpenBox, so if that call leads straight to CheckAutoOpenBox,
    // its StopRoutine does not stop the coroutine that is still executing here.
    _routine = {};
    if (_autoOpenBoxState) {
        MainPanelManager::Instance().OpenBox();
    }
}

void AutoOpenBoxMgr::StopAutoSaleEquipmnet() {
    Engine::Log::Info("停止自动开箱");
    _autoOpenBoxState = false;
    StopRoutine();
}

void AutoOpenBoxMgr::AutoSaleEuquipment() {
    Socket::SocketManager::Sender().SendSaleEquipment();
}

void AutoOpenBoxMgr::StopRoutine() {
    if (!_routine.IsValid()) {
        return;
    }
    // The member is emptied before the stop call, so SaleRoutineHeld is already false while the
    // coroutine is being stopped. With no entry object the handle is just forgotten.
    const Engine::CoroutineHandle held = std::exchange(_routine, {});
    if (KorvFramework::KorvEntry* entry = KorvFramework::KorvEntry::Instance()) {
        entry->StopCoroutine(held);
    }
}

void AutoOpenBoxMgr::OnMsgError(const Model::ErrorMsg& error) {
    // A refused opening brings no piece, so nothing would ever open the next box.
    if (_autoOpenBoxState && error.RequestType == Socket::SocketConstants::OpenBox) {
        StopAutoSaleEquipmnet();
    }
}

} // namespace KestroCat::Manager
