#pragma once

#include "framework/ui/BasePanel.h"

namespace Engine {
class Button;
}

namespace KestroCat::Panel {

// What the attributes mean; its text is part of its template.
class HelpPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(HelpPanel)

public:
    static HelpPanel* StartPanel();
    void OnInit() override;
    // Closes the screen as its close button does.
    void OnBack() override;

private:
    // Bound by the template.
    Engine::Button* _closeBtn = nullptr;
};

} // namespace KestroCat::Panel
