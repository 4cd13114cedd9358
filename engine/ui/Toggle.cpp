/*
 * Changes to the on state go through one private setter. It asks the group whether switching off
 * is permitted, stores and shows the state, has the group turn the others off, and tells its own
 * listeners last. The group and the graphic are held weakly, so the toggle works on without
 * either.
 */
#include "engine/ui/Toggle.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = graphic;
    ShowState();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) {
        old->Unregister(*this);
    }
    _group = group;
    if (group != nullptr) {
        group->Register(*this);
        // A toggle that joins while on wins: the member that was on goes off, with its callback.
        if (_isOn) {
            group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == _isOn) {
        return;
    }
    ToggleGroup* group = _group.Get();
    if (!on && group != nullptr && !group->AllowSwitchOff() && !group->AnyOtherOn(*this)) {
        return;
    }
    // Stored before the group acts, so listeners of the toggles it turns off already see this one
    // on.
    _isOn = on;
    ShowState();
    if (on && group != nullptr) {
        group->NotifyToggleOn(*this, notify);
    }
    if (notify) {
        onValueChanged.Invoke(on);
    }
}

void Toggle::ShowState() {
    if (Graphic* g = _graphic.Get()) {
        g->SetEnabled(_isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = _group.Get()) {
        group->Unregister(*this);
    }
}

KC_COMPONENT_FIELDS(Toggle) {
    type.Field("graphic", &Toggle::SetGraphic)
        .Field("group", &Toggle::SetGroup)
        .Field("isOn", &Toggle::SetIsOnWithoutNotify);
}

} // namespace Engine
