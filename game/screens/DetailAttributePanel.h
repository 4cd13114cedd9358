#pragma once

#include "framework/ui/BasePanel.h"

#include <string>
#include <vector>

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
};

} // namespace KestroCat::Panel
