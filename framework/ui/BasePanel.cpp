#include "framework/ui/BasePanel.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace KorvFramework {

BasePanel::~BasePanel() = default;

void BasePanel::OnEnter() {
    if (_isShowing) {
        GetSceneObject()->SetActive(true);
    } else {
        _transition.Appear(*GetSceneObject());
    }
    _isShowing = true;
}

void BasePanel::OnExit() {
    _isShowing = false;
    _transition.Leave(*GetSceneObject());
}

void BasePanel::DestroyPanel() {
    if (!_transition.Leaving()) {
        Engine::SceneObject::Destroy(GetSceneObject());
        return;
    }
    // Its handlers end now, as they would with the object; only the picture stays for the fade.
    _transition.Destroy(*GetSceneObject());
    Engine::SceneObject::Destroy(this);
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
