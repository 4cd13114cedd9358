#include "framework/ui/BasePanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace KorvFramework {

BasePanel::~BasePanel() = default;

void BasePanel::OnEnter() {
    GetSceneObject()->SetActive(true);
    _isShowing = true;
}

void BasePanel::OnExit() {
    GetSceneObject()->SetActive(false);
    _isShowing = false;
}

void BasePanel::DestroyPanel() {
    Engine::SceneObject::Destroy(GetSceneObject());
}

void BasePanel::Start() {
    OnInit();
    OnEnter();
}

KC_COMPONENT_FIELDS(BasePanel) {}

// Panel types register with this one as their base, so it must be known by name.
static const bool kBasePanelRegistered =
    (Engine::ComponentRegistry::Instance().RegisterRoot<BasePanel>(), true);

} // namespace KorvFramework
