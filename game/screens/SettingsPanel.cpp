/*
 * Shows the settings held by SettingsMgr and writes the player's changes back to it. OnInit
 * attaches the handlers, while OnEnter and each language choice run Redraw, which reads the
 * current values again. The panel keeps no copy of a setting, so SettingsMgr stays the one source
 * for what is drawn.
 */
#include "game/screens/SettingsPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/extensions/StringColorExtension.h"
#include "framework/ui/UISwitch.h"
#include "game/features/settings/SettingsMgr.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

namespace KestroCat::Panel {

using Manager::SettingsMgr;

namespace {

// The chosen language's button in the primary colour, the other one in the secondary.
void MarkChosen(Engine::Button* button, bool chosen) {
    if (button == nullptr) {
        return;
    }
    // A button whose object has no Image keeps its look.
    if (auto* image = button->GetSceneObject()->GetComponent<Engine::Image>()) {
        image->SetColor(
            KorvFramework::Extensions::StringColorExtension::ToColor(chosen ? "#F49223" : "#5B61B8"));
    }
}

} // namespace

SettingsPanel* SettingsPanel::StartPanel() {
    return PanelOpener<SettingsPanel>::Open();
}

void SettingsPanel::OnInit() {
    ScreenUtil::Attach(_closeBtn, [] { PanelOpener<SettingsPanel>::Close(); });
    // The language handlers capture this because ChooseLanguage redraws this instance. The switch
    // handlers below go straight to SettingsMgr and need no panel.
    ScreenUtil::Attach(_englishBtn, [this] { ChooseLanguage(English); });
    ScreenUtil::Attach(_chineseBtn, [this] { ChooseLanguage(Chinese); });
    if (_musicSwitch != nullptr) {
        _musicSwitch->OnValueChanged = [](bool on) { SettingsMgr::Instance().SetMusicOn(on); };
    }
    if (_effectSwitch != nullptr) {
        _effectSwitch->OnValueChanged = [](bool on) { SettingsMgr::Instance().SetEffectsOn(on); };
    }
    if (_motionSwitch != nullptr) {
        _motionSwitch->OnValueChanged = [](bool on) { SettingsMgr::Instance().SetMotionOn(on); };
    }
}

void SettingsPanel::OnEnter() {
    BasePanel::OnEnter();
    // Reading the values on entry also shows changes made while the panel was not open.
    Redraw();
}

void SettingsPanel::OnBack() {
    PanelOpener<SettingsPanel>::Close();
}

void SettingsPanel::Redraw() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    if (_musicSwitch != nullptr) {
        _musicSwitch->setIsOn(settings.MusicOn());
    }
    if (_effectSwitch != nullptr) {
        _effectSwitch->setIsOn(settings.EffectsOn());
    }
    if (_motionSwitch != nullptr) {
        _motionSwitch->setIsOn(settings.MotionOn());
    }
    // As a std::string the language is compared by content, not by pointer. With "en" the English
    // button gets #F49223 and the Chinese one #5B61B8; a code that matches neither gives both
    // buttons #5B61B8.
    const std::string language = settings.Language();
    MarkChosen(_englishBtn, language == English);
    MarkChosen(_chineseBtn, language == Chinese);
}

void SettingsPanel::ChooseLanguage(const char* code) {
    SettingsMgr::Instance().SetLanguage(code);
    // Has to follow SetLanguage, since Redraw marks the button from the stored language and not
    // from code.
    Redraw();
}

KC_COMPONENT_FIELDS(SettingsPanel) {
    // The quoted names are the ones the template binds by, so a name changed here has to change
    // there too.
    type.Field("musicSwitch", &SettingsPanel::_musicSwitch)
        .Field("effectSwitch", &SettingsPanel::_effectSwitch)
        .Field("motionSwitch", &SettingsPanel::_motionSwitch)
        .Field("englishBtn", &SettingsPanel::_englishBtn)
        .Field("chineseBtn", &SettingsPanel::_chineseBtn)
        .Field("closeBtn", &SettingsPanel::_closeBtn);
}
KC_REGISTER_COMPONENT(SettingsPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
