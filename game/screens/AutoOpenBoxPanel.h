#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/BasePanel.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Dropdown;
class Toggle;
} // namespace Engine

namespace KestroCat::Panel {

// The settings screen of automatic opening: minimum rarity, two attribute filters with a switch
// each, the Divine-or-better stop and the boxes per opening. Every change goes straight into the
// manager's settings record, which is saved whenever the screen is hidden (its close buttons and
// the back key included). Main thread only.
class AutoOpenBoxPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(AutoOpenBoxPanel)

public:
    static constexpr double UnlockToastSeconds = 2;
    static constexpr int BoxCountUnlockLevel1 = 15;
    static constexpr int BoxCountUnlockLevel2 = 20;

    // Opens the screen under the interface root; null when there is no interface.
    static AutoOpenBoxPanel* StartPanel();

    void Awake() override;
    void OnInit() override;
    void OnEnter() override;
    void OnExit() override;
    // Hides the screen as its close buttons do (which saves the settings).
    void OnBack() override { OnClickClose(); }

    void RefreshUI();

    void OnRarityFilterValueChange(int value);
    void OnFliter0ValueChange(int value);
    void OnFliter1ValueChange(int value);
    void OnFliter2ValueChange(int value);
    void OnFliter3ValueChange(int value);
    void OnFilter1ToggleValueChange(bool value);
    void OnFilter2ToggleValueChange(bool value);
    void OnFilter3ToggleValueChange(bool value);
    void OnBoxCountValueChange(int value);
    void OnClickStartBtn();
    void OnClickClose();

    const std::vector<std::string>& OptionDatas0() const { return _optionDatas0; }
    const std::vector<std::string>& OptionDatas1() const { return _optionDatas1; }
    const std::vector<std::string>& OptionDatas2() const { return _optionDatas2; }

private:
    void InitUI();
    // Fills the option dropdowns with their terms' texts, keeping each one's choice.
    void FillOptions();

    std::vector<std::string> _optionDatas0;
    std::vector<std::string> _optionDatas1;
    std::vector<std::string> _optionDatas2;

    // Bound by the template.
    Engine::Dropdown* _rarityDropdown = nullptr;
    Engine::Dropdown* _filter0Dropdown = nullptr;
    Engine::Dropdown* _filter1Dropdown = nullptr;
    Engine::Toggle* _filter1Toggle = nullptr;
    Engine::Dropdown* _filter2Dropdown = nullptr;
    Engine::Dropdown* _filter3Dropdown = nullptr;
    Engine::Toggle* _filter2Toggle = nullptr;
    Engine::Toggle* _filter3Toggle = nullptr;
    Engine::Dropdown* _boxCountDropdown = nullptr;
    Engine::Button* _startBtn = nullptr;
    Engine::Button* _maskBtn = nullptr;
    Engine::Button* _closeBtn = nullptr;
    std::vector<Engine::Subscription> _subscriptions;
    bool _bound = false;
    // Set on the hidden-to-shown edge; the controls are set once per showing.
    bool _refreshPending = true;
};

} // namespace KestroCat::Panel
