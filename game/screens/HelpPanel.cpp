/*
 * Opens and closes the help screen through PanelOpener: StartPanel opens it, and both the close
 * button, attached in OnInit, and the back key end in the same Close call.
 */
#include "game/screens/HelpPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

namespace KestroCat::Panel {

HelpPanel* HelpPanel::StartPanel() {
    return PanelOpener<HelpPanel>::Open();
}

void HelpPanel::OnInit() {
    ScreenUtil::Attach(_closeBtn, [] { PanelOpener<HelpPanel>::Close(); });
}

void HelpPanel::OnBack() {
    PanelOpener<HelpPanel>::Close();
}

KC_COMPONENT_FIELDS(HelpPanel) {
    type.Field("closeBtn", &HelpPanel::_closeBtn);
}
KC_REGISTER_COMPONENT(HelpPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
