/*
 * Shows the settings of automatic box opening and writes each change directly into the manager's
 * record. The term lists are set up first, then the dropdowns are filled and the listeners
 * attached, once per panel. Each new showing copies the record into the controls without raising
 * change events, and each hiding saves it. The start button hides the screen and then sets the
 * manager going.
 */
#include "game/screens/AutoOpenBoxPanel.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/ui/GameToast.h"
#include "game/features/autoopen/AutoOpenBoxMgr.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

namespace KestroCat::Panel {

namespace {

using KorvFramework::Extensions::LocalizationExtension;
using Manager::AutoOpenBoxMgr;

// Turns localization terms into option texts in the same order, so an option's index is also its
// term's index.
void Fill(Engine::Dropdown* dropdown, const std::vector<std::string>& terms) {
    if (dropdown == nullptr) {
        return;
    }
    std::vector<Engine::Dropdown::OptionData> options;
    options.reserve(terms.size());
    for (const auto& term : terms) {
        options.push_back({LocalizationExtension::Localization(term), nullptr});
    }
    // Replacing the options keeps the choice shown, so a refill in another language keeps it.
    dropdown->SetOptions(std::move(options));
}

// Sets a control without raising its change event; otherwise loading the settings would run the
// change handlers, which write to the same record being read.
void SetQuietly(Engine::Dropdown* dropdown, int value) {
    if (dropdown != nullptr) {
        dropdown->SetValueWithoutNotify(value);
    }
}

void SetQuietly(Engine::Toggle* toggle, bool value) {
    if (toggle != nullptr) {
        toggle->SetIsOnWithoutNotify(value);
    }
}

} // namespace

AutoOpenBoxPanel* AutoOpenBoxPanel::StartPanel() {
    return PanelOpener<AutoOpenBoxPanel>::Open();
}

// Prepares the lists before InitUI fills the dropdowns from them. Their order matters because the
// settings record stores indices, not terms: rarity 3 means "Box/AboveEpic". The two attribute
// lists are ordered differently, so index 3 is Evasion in the first but IgnoreCombo in the second.
// Reordering a list changes the meaning of settings already saved.
void AutoOpenBoxPanel::Awake() {
    _optionDatas0 = {"Box/AboveExcellent", "Box/AboveFine",   "Box/AboveRare",  "Box/AboveEpic",
                     "Box/AboveLegendary", "Box/AboveDivine", "Box/AboveGodly", "Box/AboveOrigin"};
    _optionDatas1 = {"Any",
                     "EquipmentAttributes/Lifesteal",
                     "EquipmentAttributes/Counterattack",
                     "EquipmentAttributes/Evasion",
                     "EquipmentAttributes/Combo",
                     "EquipmentAttributes/Stun",
                     "EquipmentAttributes/CriticalStrike"};
    _optionDatas2 = {"Any",
                     "EquipmentAttributes/IgnoreLifesteal",
                     "EquipmentAttributes/IgnoreCounterattack",
                     "EquipmentAttributes/IgnoreCombo",
                     "EquipmentAttributes/IgnoreEvasion",
                     "EquipmentAttributes/IgnoreCriticalStrike",
                     "EquipmentAttributes/IgnoreStun"};
}

void AutoOpenBoxPanel::OnInit() {
    InitUI();
}

void AutoOpenBoxPanel::InitUI() {
    // A second pass would subscribe everything again and run each handler twice per change.
    // OnEnter also reads this flag to learn whether the controls are ready.
    if (_bound) {
        return;
    }
    _bound = true;

    FillOptions();
    // The options are the terms' texts: a language change fills them anew.
    _subscriptions.push_back(Engine::Localization::ListenLanguageChanged([this] { FillOptions(); }));

    // Works for dropdowns and toggles alike, as the value is an int for one and a bool for the
    // other. Controls the template left unbound are skipped. The subscriptions are kept in a
    // member because the handlers use this panel.
    const auto listen = [this](auto* control, auto handler) {
        if (control != nullptr) {
            _subscriptions.push_back(
                control->onValueChanged.Listen([this, handler](auto value) { (this->*handler)(value); }));
        }
    };
    listen(_rarityDropdown, &AutoOpenBoxPanel::OnRarityFilterValueChange);
    listen(_filter0Dropdown, &AutoOpenBoxPanel::OnFliter0ValueChange);
    listen(_filter1Dropdown, &AutoOpenBoxPanel::OnFliter1ValueChange);
    listen(_filter2Dropdown, &AutoOpenBoxPanel::OnFliter2ValueChange);
    listen(_filter3Dropdown, &AutoOpenBoxPanel::OnFliter3ValueChange);
    listen(_filter1Toggle, &AutoOpenBoxPanel::OnFilter1ToggleValueChange);
    listen(_filter2Toggle, &AutoOpenBoxPanel::OnFilter2ToggleValueChange);
    listen(_filter3Toggle, &AutoOpenBoxPanel::OnFilter3ToggleValueChange);
    listen(_boxCountDropdown, &AutoOpenBoxPanel::OnBoxCountValueChange);

    ScreenUtil::Attach(_startBtn, [this] { OnClickStartBtn(); });
    ScreenUtil::Attach(_maskBtn, [this] { OnClickClose(); });
    ScreenUtil::Attach(_closeBtn, [this] { OnClickClose(); });
}

void AutoOpenBoxPanel::OnEnter() {
    // Must be read before the base call, which may mark the panel as shown. Entering again while
    // visible does not raise the flag, so the controls are not reset under the player's hands.
    if (!IsShowing()) {
        _refreshPending = true;
    }
    BasePanel::OnEnter();
    // The first showing enters before the layout is bound; the controls are set once it is.
    if (_bound && _refreshPending) {
        // On the first showing the flag starts true and stays so until an enter finds the controls
        // bound; that enter fills them and clears it.
        _refreshPending = false;
        RefreshUI();
    }
}

void AutoOpenBoxPanel::OnExit() {
    // Taken before the base call so that only a real change from shown to hidden saves, not a
    // repeated exit.
    const bool wasShowing = IsShowing();
    BasePanel::OnExit();
    if (wasShowing) {
        AutoOpenBoxMgr::Instance().Save();
    }
}

// Filters 0 and 2 offer the attributes themselves, filters 1 and 3 the ignore variants. This runs
// at binding and again on each language change.
void AutoOpenBoxPanel::FillOptions() {
    Fill(_rarityDropdown, _optionDatas0);
    Fill(_filter0Dropdown, _optionDatas1);
    Fill(_filter1Dropdown, _optionDatas2);
    Fill(_filter2Dropdown, _optionDatas1);
    Fill(_filter3Dropdown, _optionDatas2);
}

// Copies the manager's record into the controls. The values are option indices, so the dropdowns
// must already be filled.
void AutoOpenBoxPanel::RefreshUI() {
    const Model::AutoOpenBoxData& data = AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate();
    Engine::Log::Info("自动开箱UI数据 {}", data.ToString());
    SetQuietly(_rarityDropdown, data.EquipRarityValue);
    SetQuietly(_filter0Dropdown, data.EquipPropertiesFilter0Value);
    SetQuietly(_filter1Dropdown, data.EquipPropertiesFilter1Value);
    SetQuietly(_filter1Toggle, data.Filter1Toggle);
    SetQuietly(_filter2Dropdown, data.EquipPropertiesFilter2Value);
    SetQuietly(_filter3Dropdown, data.EquipPropertiesFilter3Value);
    SetQuietly(_filter2Toggle, data.Filter2Toggle);
    SetQuietly(_filter3Toggle, data.Filter3Toggle);
    SetQuietly(_boxCountDropdown, data.OpenBoxCount);
}

// The manager hands out a reference, so this edits its live record; nothing is saved until the
// screen is hidden. The other filter and toggle handlers work the same way.
void AutoOpenBoxPanel::OnRarityFilterValueChange(int value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipRarityValue = value;
}

void AutoOpenBoxPanel::OnFliter0ValueChange(int value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipPropertiesFilter0Value = value;
}

void AutoOpenBoxPanel::OnFliter1ValueChange(int value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipPropertiesFilter1Value = value;
}

void AutoOpenBoxPanel::OnFliter2ValueChange(int value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipPropertiesFilter2Value = value;
}

void AutoOpenBoxPanel::OnFliter3ValueChange(int value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().EquipPropertiesFilter3Value = value;
}

void AutoOpenBoxPanel::OnFilter1ToggleValueChange(bool value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().Filter1Toggle = value;
}

void AutoOpenBoxPanel::OnFilter2ToggleValueChange(bool value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().Filter2Toggle = value;
}

void AutoOpenBoxPanel::OnFilter3ToggleValueChange(bool value) {
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().Filter3Toggle = value;
}

// Whatever is picked, the choice falls back to index 0. Picking index 1 first shows a toast naming
// level 15, index 2 one naming level 20, each for two seconds.
void AutoOpenBoxPanel::OnBoxCountValueChange(int value) {
    // Only one box per opening is available; the other options say from which level they come.
    if (value == 1 || value == 2) {
        const int level = value == 1 ? BoxCountUnlockLevel1 : BoxCountUnlockLevel2;
        UI::GameToast::ShowCenter(LocalizationExtension::LocalizationFormat("Common/XLevelUnlock", level),
                                  UnlockToastSeconds);
    }
    // Set quietly, because a change event here would call this handler again.
    SetQuietly(_boxCountDropdown, 0);
    AutoOpenBoxMgr::Instance().GetAutoOpenBoxUIDate().OpenBoxCount = 0;
}

void AutoOpenBoxPanel::OnClickStartBtn() {
    Engine::Log::Info("开始开箱");
    // Hiding comes first because it is what saves the settings, and it takes the screen out of the
    // way of the run.
    OnClickClose();
    AutoOpenBoxMgr::Instance().StartAutoOpenBox();
}

void AutoOpenBoxPanel::OnClickClose() {
    // With no UI manager there is nothing to hide, and the click is ignored.
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->HidePanel<AutoOpenBoxPanel>();
    }
}

// Connects template names to members; the controls reach InitUI through these bindings.
KC_COMPONENT_FIELDS(AutoOpenBoxPanel) {
    type.Field("rarityDropdown", &AutoOpenBoxPanel::_rarityDropdown)
        .Field("filter0Dropdown", &AutoOpenBoxPanel::_filter0Dropdown)
        .Field("filter1Dropdown", &AutoOpenBoxPanel::_filter1Dropdown)
        .Field("filter1Toggle", &AutoOpenBoxPanel::_filter1Toggle)
        .Field("filter2Dropdown", &AutoOpenBoxPanel::_filter2Dropdown)
        .Field("filter3Dropdown", &AutoOpenBoxPanel::_filter3Dropdown)
        .Field("filter2Toggle", &AutoOpenBoxPanel::_filter2Toggle)
        .Field("filter3Toggle", &AutoOpenBoxPanel::_filter3Toggle)
        .Field("boxCountDropdown", &AutoOpenBoxPanel::_boxCountDropdown)
        .Field("startBtn", &AutoOpenBoxPanel::_startBtn)
        .Field("maskBtn", &AutoOpenBoxPanel::_maskBtn)
        .Field("closeBtn", &AutoOpenBoxPanel::_closeBtn);
}
KC_REGISTER_COMPONENT(AutoOpenBoxPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
