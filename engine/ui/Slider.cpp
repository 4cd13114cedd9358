#include "engine/ui/Slider.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::SetRange(float min, float max) {
    _min = std::min(min, max);
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetFillRect(SceneObject* fill) {
    _fill = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(SceneObject* handle) {
    _handle = handle;
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, _min, _max);
    return _wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    value = Clamp(value);
    if (value == _value) {
        UpdateVisuals();
        return;
    }
    _value = value;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(_value);
    }
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (SceneObject* fill = _fill.Get()) {
        RectTransform& r = fill->GetRectTransform();
        r.SetAnchors({0, 0}, {t, 1});
        r.SetOffsetMin({0, 0});
        r.SetOffsetMax({0, 0});
    }
    if (SceneObject* handle = _handle.Get()) {
        RectTransform& r = handle->GetRectTransform();
        r.SetAnchors({t, 0}, {t, 1});
        r.SetAnchoredPosition({0, r.AnchoredPosition().y});
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    // Measured along the fill's parent (the fill area), or the slider itself.
    SceneObject* area = GetSceneObject();
    if (SceneObject* fill = _fill.Get(); fill != nullptr && fill->Parent() != nullptr) {
        area = fill->Parent();
    }
    const RectTransform& rect = area->GetRectTransform();
    const Vector2 local = rect.LocalToWorld().Inverse().Apply(data.CanvasPosition());
    const Rect r = rect.LocalRect();
    if (r.width > 0) {
        SetValue(_min + (_max - _min) * std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
    }
}

bool Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        SetFromPointer(data);
    }
    return true;
}

bool Slider::OnBeginDrag(PointerEventData&) {
    return IsInteractable();
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        SetFromPointer(data);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

KC_COMPONENT_FIELDS(Slider) {
    type.Custom("minValue",
                [](Slider& s, const TemplateValue& v, TemplateContext& ctx) {
                    s.SetRange(FieldValue<float>::Read(v, ctx), s.MaxValue());
                })
        .Custom("maxValue",
                [](Slider& s, const TemplateValue& v, TemplateContext& ctx) {
                    s.SetRange(s.MinValue(), FieldValue<float>::Read(v, ctx));
                })
        .Field("wholeNumbers", &Slider::SetWholeNumbers)
        .Field("value", &Slider::SetValueWithoutNotify)
        .Field("fillRect", &Slider::SetFillRect)
        .Field("handleRect", &Slider::SetHandleRect);
}

} // namespace Engine
