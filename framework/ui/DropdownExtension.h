#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIVertex.h"

namespace Engine {
class Dropdown;
class SceneObject;
} // namespace Engine

namespace KorvFramework {

// Turns the dropdown's child "Arrow" by _rot while the list is open and back when it closes. It
// asks the dropdown itself whether its list is open, not its number of children, so other children
// (a badge, a hint) change nothing. Without a dropdown or an arrow on its object it does nothing.
// Main thread.
class DropdownExtension : public Engine::Component {
    KC_COMPONENT(DropdownExtension)

public:
    static constexpr const char* ArrowName = "Arrow";

    bool ShowDropdownList() const { return _showDropdownList; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool _showDropdownList = false;
    Engine::WeakPtr<Engine::Dropdown> _dropdown;
    Engine::WeakPtr<Engine::SceneObject> _arrow;
    Engine::Vector3 _rot{0, 0, 180};
};

} // namespace KorvFramework
