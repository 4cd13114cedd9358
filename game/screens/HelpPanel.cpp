#include "game/screens/HelpPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

namespace KestroCat::Panel {

HelpPanel* HelpPanel::StartPanel() {
    return PanelOpener<HelpPanel>::Open();
}

void HelpPanel::OnInit() {
    ScreenUtil::Attach(GetSceneObject(), "Content/CloseBtn", [] { PanelOpener<HelpPanel>::Close(); });
}

void HelpPanel::OnBack() {
    PanelOpener<HelpPanel>::Close();
}

KC_COMPONENT_FIELDS(HelpPanel) {}
KC_REGISTER_COMPONENT(HelpPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
