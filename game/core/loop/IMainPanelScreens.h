#pragma once

#include "game/model/Equipment.h"

namespace Engine {
class SceneObject;
}

namespace KestroCat::Manager {

// The equipment screens the core loop opens; the screens layer implements it.
class IMainPanelScreens {
public:
    virtual ~IMainPanelScreens() = default;
    // `current` is null when the slot is empty.
    virtual void OpenCompareEquipmentPanel(Engine::SceneObject* parent, const Model::EquipmentPtr& candidate,
                                           const Model::EquipmentPtr& current) = 0;
    virtual void OpenEquipmentInfoPanel(const Model::EquipmentPtr& equipment) = 0;
    virtual void OpenDetailAttributePanel() = 0;
};

} // namespace KestroCat::Manager
