/*
 * Connects the screens to the code that opens them: the core loop, the rewards manager and the
 * loading scene each get a hook here. Install fills those hooks and registers component types
 * without showing a panel itself. BuildMainScene later runs as the loading scene's hook, and the
 * Open methods answer calls made through the interface given to MainPanelManager. Install
 * therefore has to run before any of the hooks is used.
 */
#include "game/screens/ScreenInstaller.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/ui/FrameworkComponents.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/KestroCatLoadScene.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/DailyRewardsBirdPanel.h"
#include "game/screens/DetailAttributePanel.h"
#include "game/screens/DisplayRewardsPanel.h"
#include "game/screens/EquipmentInfoPanel.h"
#include "game/screens/KestroCatMainPanel.h"
#include "game/screens/LocalizedText.h"
#include "store/screens/StoreProductItem.h"

#include <memory>

namespace KestroCat::Screens {

void ScreenInstaller::Install() {
    // Components that only templates name would be left out of a static link with their
    // self-registration; registering them here keeps them in.
    Engine::ComponentRegistry::Instance().RegisterRoot<UI::LocalizedText>();
    KorvFramework::RegisterFrameworkComponents();
    Engine::ComponentRegistry::Instance().RegisterRoot<Panel::StoreProductItem>();
    Engine::ComponentRegistry::Instance().Register<Panel::DailyRewardsBirdPanel, KorvFramework::BasePanel>();
    Manager::DisplayRewardsMgr::Instance().showPanel = [] { Panel::DisplayRewardsPanel::StartPanel(); };
    // The class adds no fields of its own; the object exists so that the manager can reach the
    // three overrides through the interface.
    Manager::MainPanelManager::Instance().SetScreens(std::make_shared<ScreenInstaller>());
    // BuildMainScene is static, so this hook needs no ScreenInstaller object and does not depend
    // on the one made above.
    Scenes::KestroCatLoadScene::buildMainScene = &ScreenInstaller::BuildMainScene;
}

void ScreenInstaller::BuildMainScene(Engine::Scene& scene) {
    KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager();
    if (uiManager == nullptr) {
        Engine::Log::Error("no panel manager: the main screen cannot be shown");
        return;
    }
    // A scene without an object named "Canvas" leaves the manager's transform as it was, and the
    // main panel is still requested.
    if (Engine::SceneObject* canvas = scene.Find("Canvas")) {
        uiManager->SetTransform(canvas);
    }
    uiManager->ShowPanel<Panel::KestroCatMainPanel>();
}

// The argument order changes on the way: the interface takes the parent first, the panel takes it
// last.
void ScreenInstaller::OpenCompareEquipmentPanel(Engine::SceneObject* parent,
                                                const Model::EquipmentPtr& candidate,
                                                const Model::EquipmentPtr& current) {
    Panel::CompareEquipmentPanel::StartPanel(candidate, current, parent);
}

void ScreenInstaller::OpenEquipmentInfoPanel(const Model::EquipmentPtr& equipment) {
    Panel::EquipmentInfoPanel::StartPanel(equipment);
}

void ScreenInstaller::OpenDetailAttributePanel() {
    Panel::DetailAttributePanel::StartPanel();
}

} // namespace KestroCat::Screens
