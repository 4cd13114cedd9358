#include "engine/ui/Selectable.h"

#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Engine {

namespace {

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && GetSceneObject() != nullptr && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ApplyState(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    ApplyState(true);
}

SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_pointerDown && _pointerInside) {
        return SelectionState::Pressed;
    }
    if (_pointerInside) {
        return SelectionState::Highlighted;
    }
    return _selected ? SelectionState::Selected : SelectionState::Normal;
}

Color Selectable::TintFor(SelectionState state) const {
    Color c = _colors.normalColor;
    switch (state) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = _colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = _colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = _colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = _colors.disabledColor;
        break;
    }
    const float m = _colors.colorMultiplier;
    return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f),
            std::min(c.a * m, 1.0f)};
}

void Selectable::ApplyState(bool instant) {
    Graphic* target = _targetGraphic.Get();
    if (_transition != Transition::ColorTint || target == nullptr) {
        _fading = false;
        return;
    }
    const Color wanted = TintFor(CurrentState());
    if (instant || _colors.fadeDuration <= 0 || !IsActiveAndEnabled()) {
        target->SetTint(wanted);
        _fadeTo = wanted;
        _fading = false;
        return;
    }
    if (wanted == _fadeTo && (_fading || target->Tint() == wanted)) {
        return;
    }
    _fadeFrom = target->Tint();
    _fadeTo = wanted;
    _fadeStart = Time::GameTime();
    _fading = true;
}

bool Selectable::OnPointerDown(PointerEventData&) {
    // A disabled selectable still takes the press, so it never falls through to what lies behind.
    _pointerDown = true;
    ApplyState(false);
    return true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    ApplyState(false);
}

void Selectable::OnSelect() {
    _selected = true;
    ApplyState(false);
}

void Selectable::OnDeselect() {
    _selected = false;
    ApplyState(false);
}

void Selectable::Awake() {
    if (!_targetGraphic) {
        _targetGraphic = GetSceneObject()->GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ApplyState(true);
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    if (EventSystem::Instance().CurrentSelected() == this) {
        EventSystem::Instance().SetSelected(nullptr);
    }
    _selected = false;
    if (Graphic* target = _targetGraphic.Get(); target != nullptr && _transition == Transition::ColorTint) {
        target->SetTint(Color::White());
    }
    _fading = false;
}

void Selectable::Update() {
    // Canvas groups above can change without telling us; a state check each frame catches that.
    ApplyState(false);
    if (!_fading) {
        return;
    }
    Graphic* target = _targetGraphic.Get();
    if (target == nullptr) {
        _fading = false;
        return;
    }
    const float t = static_cast<float>((Time::GameTime() - _fadeStart) / _colors.fadeDuration);
    if (t >= 1) {
        target->SetTint(_fadeTo);
        _fading = false;
    } else {
        target->SetTint(Lerp(_fadeFrom, _fadeTo, std::max(t, 0.0f)));
    }
}

template <>
struct EnumNames<Transition> {
    static constexpr std::array<std::pair<std::string_view, int>, 2> values{{{"None", 0}, {"ColorTint", 1}}};
};

KC_COMPONENT_FIELDS(Selectable) {
    type.Field("interactable", &Selectable::SetInteractable)
        .Field("transition", &Selectable::SetTransition)
        .Field("targetGraphic", &Selectable::SetTargetGraphic)
        .Custom("colors", [](Selectable& s, const TemplateValue& v, TemplateContext& ctx) {
            if (!v.IsObject()) {
                ctx.Fail("colors: expected an object");
            }
            ColorBlock block = s.Colors();
            for (const auto& [key, value] : v.Members()) {
                if (key == "normalColor") {
                    block.normalColor = FieldValue<Color>::Read(value, ctx);
                } else if (key == "highlightedColor") {
                    block.highlightedColor = FieldValue<Color>::Read(value, ctx);
                } else if (key == "pressedColor") {
                    block.pressedColor = FieldValue<Color>::Read(value, ctx);
                } else if (key == "selectedColor") {
                    block.selectedColor = FieldValue<Color>::Read(value, ctx);
                } else if (key == "disabledColor") {
                    block.disabledColor = FieldValue<Color>::Read(value, ctx);
                } else if (key == "colorMultiplier") {
                    block.colorMultiplier = FieldValue<float>::Read(value, ctx);
                } else if (key == "fadeDuration") {
                    block.fadeDuration = FieldValue<float>::Read(value, ctx);
                } else {
                    ctx.Fail("colors: unknown entry '" + key + "'");
                }
            }
            s.SetColors(block);
        });
}

} // namespace Engine
