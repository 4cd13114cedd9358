/*
 * Asks the player to confirm an action that the caller passes in. StartPanel opens the dialog and
 * stores the action; OK runs it and then closes, while the other two buttons and OnBack close
 * without running it.
 */
#include "game/screens/UniversalPromptPanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"

namespace KestroCat::Panel {

UniversalPromptPanel* UniversalPromptPanel::StartPanel(std::function<void()> doAction) {
    auto* panel = PanelOpener<UniversalPromptPanel>::Open();
    if (panel != nullptr) {
        // The action is stored only after Open has returned, so the OK handler reads _doAction
        // when tapped, not when attached.
        panel->SetDoAction(std::move(doAction));
    }
    return panel;
}

void UniversalPromptPanel::OnInit() {
    const auto close = [] { PanelOpener<UniversalPromptPanel>::Close(); };
    ScreenUtil::Attach(_closeBtn, close);
    ScreenUtil::Attach(_backBtn, close);
    ScreenUtil::Attach(_okBtn, [this, close] {
        // Closing destroys this object at the end of the frame; the action is taken first.
        std::function<void()> action = _doAction;
        // An empty action is allowed; OK then just closes the dialog.
        if (action) {
            action();
        }
        close();
    });
}

void UniversalPromptPanel::OnBack() {
    PanelOpener<UniversalPromptPanel>::Close();
}

KC_COMPONENT_FIELDS(UniversalPromptPanel) {
    type.Field("closeBtn", &UniversalPromptPanel::_closeBtn)
        .Field("backBtn", &UniversalPromptPanel::_backBtn)
        .Field("okBtn", &UniversalPromptPanel::_okBtn);
}
KC_REGISTER_COMPONENT(UniversalPromptPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
