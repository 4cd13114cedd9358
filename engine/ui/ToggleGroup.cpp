/*
 * Keeps a weak list of toggles and, when one turns on, switches the rest off through their own
 * setters. Toggles enter and leave the list themselves and ask here before switching off.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& weak : _toggles) {
        if (Toggle* t = weak.Get(); t != nullptr && t->IsOn()) {
            return t;
        }
    }
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is already gone are swept out in the same pass.
    std::erase_if(_toggles, [&](const WeakPtr<Toggle>& w) { return !w || w.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const bool allow = _allowSwitchOff;
    // Lets each setter below skip its check for the last toggle on.
    _allowSwitchOff = true;
    // Loops over a copy, since a callback may register or unregister toggles and so invalidate
    // iterators into the list.
    for (const auto& weak : std::vector<WeakPtr<Toggle>>(_toggles)) {
        if (Toggle* t = weak.Get(); t != nullptr && t != &toggle && t->IsOn()) {
            notify ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
        }
    }
    _allowSwitchOff = allow;
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(), [&](const WeakPtr<Toggle>& w) {
        const Toggle* t = w.Get();
        return t != nullptr && t != &toggle && t->IsOn();
    });
}

KC_COMPONENT_FIELDS(ToggleGroup) {
    type.Field("allowSwitchOff", &ToggleGroup::SetAllowSwitchOff);
}

} // namespace Engine
