#pragma once

#include "engine/core/Subscription.h"
#include "framework/ui/BasePanel.h"

namespace Engine {
class Button;
}
namespace KorvFramework {
class UISwitch;
}

namespace KestroCat::Panel {

// The player's settings: the music, effect and motion switches and the language (English, 简体中文), each
// stored and applied at once through SettingsMgr; a language change redraws every text on screen.
// Opened from the main screen's gear; closing destroys it.
class SettingsPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(SettingsPanel)

public:
    static constexpr const char* English = "en";
    static constexpr const char* Chinese = "zh-CN";

    static SettingsPanel* StartPanel();
    void OnInit() override;
    void OnEnter() override;
    // Closes the screen as its close button does.
    void OnBack() override;

private:
    void Redraw();
    void ChooseLanguage(const char* code);

    // Bound by the template.
    KorvFramework::UISwitch* _musicSwitch = nullptr;
    KorvFramework::UISwitch* _effectSwitch = nullptr;
    KorvFramework::UISwitch* _motionSwitch = nullptr;
    Engine::Button* _englishBtn = nullptr;
    Engine::Button* _chineseBtn = nullptr;
    Engine::Button* _closeBtn = nullptr;
};

} // namespace KestroCat::Panel
