#include "framework/ui/UISwitch.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/ui/ButtonExtension.h"

#include <fmt/format.h>

namespace KorvFramework {

using Extensions::AnchorPresets;
using Extensions::PivotPresets;
using Extensions::RectTransformExtension;

void UISwitch::Start() {
    _started = true;
    ButtonExtension::AddMyListener(button, [this] { OnValueChaged(); });
    change(false);
}

void UISwitch::OnDestroy() {
    Engine::TweenManager::Instance().Kill(TweenId());
}

std::string UISwitch::TweenId() const {
    return fmt::format("UISwitch{}", static_cast<const void*>(this));
}

void UISwitch::setIsOn(bool on) {
    _isOn = on;
    change(false);
}

bool UISwitch::interactable() const {
    return button != nullptr && button->IsInteractable();
}

void UISwitch::setInteractable(bool value) {
    if (button != nullptr) {
        button->SetInteractable(value);
    }
}

void UISwitch::OnValueChaged() {
    _isOn = !_isOn;
    change(true);
    if (OnValueChanged) {
        OnValueChanged(_isOn);
    }
}

void UISwitch::change(bool animated) {
    const Engine::Color color = _isOn ? activeColor : deActiveColor;
    const float x = _isOn ? -DotInset : DotInset;
    Engine::TweenManager::Instance().Kill(TweenId());
    if (dotImage != nullptr) {
        Engine::RectTransform& dot = dotImage->GetRectTransform();
        // Where the dot is drawn now, so the slide starts there and not from the new edge.
        const float from = dot.LocalPosition().x;
        RectTransformExtension::SetPivot(dot, _isOn ? PivotPresets::MiddleRight : PivotPresets::MiddleLeft);
        RectTransformExtension::SetAnchor(dot,
                                          _isOn ? AnchorPresets::MiddleRight : AnchorPresets::MiddleLeft);
        if (animated && duration > 0) {
            dot.SetLocalPosition({from, dot.LocalPosition().y});
            Engine::Tweens::AnchorPosX(*dotImage->GetSceneObject(), x, duration)
                ->SetSnapping(true)
                .SetId(TweenId());
        } else {
            dot.SetAnchoredPosition({x, 0});
        }
    }
    if (backgroundImage != nullptr) {
        if (animated && duration > 0) {
            Engine::Tweens::ColorTo(*backgroundImage, color, duration)->SetId(TweenId());
        } else {
            backgroundImage->SetColor(color);
        }
    }
}

KC_COMPONENT_FIELDS(UISwitch) {
    type.Field("backgroundImage", &UISwitch::backgroundImage)
        .Field("dotImage", &UISwitch::dotImage)
        .Field("button", &UISwitch::button)
        .Field("activeColor", &UISwitch::activeColor)
        .Field("deActiveColor", &UISwitch::deActiveColor)
        .Field("duration", &UISwitch::duration);
}

} // namespace KorvFramework
