#pragma once

#include "game/core/loop/IMainPanelScreens.h"

namespace Engine {
class Scene;
}

namespace KestroCat::Screens {

// Opens the equipment screens for the core loop and fills the main scene with the main screen.
class ScreenInstaller : public Manager::IMainPanelScreens {
public:
    // Hands the screens to the core loop and the main scene's builder to the loading scene.
    static void Install();
    static void BuildMainScene(Engine::Scene& scene);

    void OpenCompareEquipmentPanel(Engine::SceneObject* parent, const Model::EquipmentPtr& candidate,
                                   const Model::EquipmentPtr& current) override;
    void OpenEquipmentInfoPanel(const Model::EquipmentPtr& equipment) override;
    void OpenDetailAttributePanel() override;
};

} // namespace KestroCat::Screens
