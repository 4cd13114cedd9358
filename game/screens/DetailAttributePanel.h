#pragma once

#include "framework/ui/BasePanel.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// The sixteen attribute totals of the worn pieces, as they were when the screen opened.
class DetailAttributePanel : public KorvFramework::BasePanel {
    KC_COMPONENT(DetailAttributePanel)

public:
    static DetailAttributePanel* StartPanel();
    // "name:  total" for the four base stats then the twelve combat attributes.
    static std::vector<std::string> Lines();
    void OnInit() override;
    // Closes the screen as its close button does.
    void OnBack() override;

private:
    // Bound by the template.
    std::vector<Engine::Text*> _lines;
    Engine::Button* _helpBtn = nullptr;
    Engine::Button* _closeBtn = nullptr;
};

} // namespace KestroCat::Panel
