/*
 * Links toggles so that turning one on turns the others off; the toggles register and report
 * themselves, and the group does not own them.
 */
#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {

class Toggle;

// At most one of its toggles is on.
class ToggleGroup : public Component {
    KC_COMPONENT(ToggleGroup)

public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns the others off.
    void NotifyToggleOn(Toggle& toggle, bool notify);
    bool AnyOtherOn(const Toggle& toggle) const;

private:
    // While false, the last toggle on refuses to go off; NotifyToggleOn raises it for its loop.
    bool _allowSwitchOff = false;
    std::vector<WeakPtr<Toggle>> _toggles;
};

} // namespace Engine
