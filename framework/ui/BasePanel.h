#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "framework/ui/PanelTransition.h"

namespace KorvFramework {

// Base of every screen. A panel type declares KC_COMPONENT(Type) (its simple name, which is also
// its template's name below "Prefabs/") and registers with
// KC_REGISTER_COMPONENT(Type, KorvFramework::BasePanel) so its template can build it.
//
// The engine's first Start of the panel (the frame after creation) runs OnInit then OnEnter; a
// panel that overrides Start calls BasePanel::Start.
class BasePanel : public Engine::Component {
    KC_COMPONENT(BasePanel)

public:
    ~BasePanel() override = 0;

    bool IsShowing() const { return _isShowing; }

    virtual void OnInit() {}
    // Activates the panel's object; on the hidden-to-shown edge it appears with the panel transition.
    virtual void OnEnter();
    // Marks the panel hidden at once and deactivates its object, after the transition's fade while
    // motion is on (the object takes no input meanwhile).
    virtual void OnExit();
    // Destroys the panel's object (at the end of the frame). While it fades out, the panel itself goes
    // at once and the object, renamed, when the fade ends.
    virtual void DestroyPanel();
    void HideSelf() { OnExit(); }
    // The player's back action (Escape, the phone's back key) while this panel is on top: hides it.
    // A panel that its close button destroys overrides this to close the same way, and a panel that
    // must stay (a home screen) overrides it to do nothing.
    virtual void OnBack() { HideSelf(); }

protected:
    void Start() override;

private:
    bool _isShowing = false;
    PanelTransition _transition;
};

} // namespace KorvFramework
