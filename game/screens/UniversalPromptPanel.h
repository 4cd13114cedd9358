#pragma once

#include "framework/ui/BasePanel.h"

#include <functional>

namespace Engine {
class Button;
}

namespace KestroCat::Panel {

// The general confirmation dialog: "OK" runs the stored action, the other buttons only close.
class UniversalPromptPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(UniversalPromptPanel)

public:
    static UniversalPromptPanel* StartPanel(std::function<void()> doAction);
    void SetDoAction(std::function<void()> doAction) { _doAction = std::move(doAction); }
    void OnInit() override;
    // Closes the screen as its close button does.
    void OnBack() override;

private:
    std::function<void()> _doAction;
    // Bound by the template.
    Engine::Button* _closeBtn = nullptr;
    Engine::Button* _backBtn = nullptr;
    Engine::Button* _okBtn = nullptr;
};

} // namespace KestroCat::Panel
