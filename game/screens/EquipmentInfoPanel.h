#pragma once

#include "framework/ui/BasePanel.h"
#include "game/model/Equipment.h"

namespace Engine {
class Button;
}

namespace KestroCat::Panel {

class EquipmentBlock;

// Read-only details of a worn piece.
class EquipmentInfoPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(EquipmentInfoPanel)

public:
    static EquipmentInfoPanel* StartPanel(Model::EquipmentPtr equipment);
    void SetEquipment(Model::EquipmentPtr equipment) { _equipment = std::move(equipment); }
    void OnInit() override;
    // Closes the screen as its close button does.
    void OnBack() override;

private:
    Model::EquipmentPtr _equipment;
    // Bound by the template.
    EquipmentBlock* _block = nullptr;
    Engine::Button* _closeBtn = nullptr;
};

} // namespace KestroCat::Panel
