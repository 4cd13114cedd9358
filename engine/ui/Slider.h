#pragma once

#include "engine/core/CallbackList.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class SceneObject;

// A value between minValue and maxValue set by pressing or dragging along its width (left to right).
// The fill rectangle stretches to the value; the handle sits at it.
class Slider : public Selectable {
    KC_COMPONENT(Slider)

public:
    CallbackList<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float NormalizedValue() const;
    void SetFillRect(SceneObject* fill);
    void SetHandleRect(SceneObject* handle);

    bool OnPointerDown(PointerEventData& data) override;
    bool OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _min = 0, _max = 1, _value = 0;
    bool _wholeNumbers = false;
    WeakPtr<SceneObject> _fill;
    WeakPtr<SceneObject> _handle;
};

} // namespace Engine
