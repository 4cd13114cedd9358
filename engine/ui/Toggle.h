#pragma once

#include "engine/core/CallbackList.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

// An on/off selectable. Its graphic (the check mark) is enabled while on. In a group, turning one on
// turns the others off, and the last one on stays on unless the group allows switching off.
class Toggle : public Selectable {
    KC_COMPONENT(Toggle)

public:
    CallbackList<bool> onValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* CheckGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowState();

    bool _isOn = false;
    WeakPtr<Graphic> _graphic;
    WeakPtr<ToggleGroup> _group;
};

} // namespace Engine
