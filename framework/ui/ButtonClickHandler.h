#pragma once

#include "engine/core/Color.h"
#include "engine/core/WeakPtr.h"
#include "engine/input/PointerHandler.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <vector>

namespace KorvFramework {

// Press feedback of a button: while the finger is down, the texts below the button (or the
// graphics chosen in `graphics`, when any) turn half transparent. A colour-tint button is set to
// opaque white normally and white at half alpha when pressed. A button with nothing to tint loses
// this component when it starts, as does an object without a button.
class ButtonClickHandler : public Engine::Component, public Engine::PointerHandler {
    KC_COMPONENT(ButtonClickHandler)

public:
    static constexpr float ClickAlpha = 0.5f;

    // Chosen by the designer to tint instead of the texts; may be empty.
    std::vector<Engine::WeakPtr<Engine::Graphic>> graphics;

    // Never takes the press: the button does.
    bool OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    const std::vector<Engine::WeakPtr<Engine::Text>>& Texts() const { return _texts; }

protected:
    void Start() override;

private:
    static Engine::Color Pressed(Engine::Color color) { return {color.r, color.g, color.b, ClickAlpha}; }
    void Apply(bool pressed);

    Engine::WeakPtr<Engine::Button> _button;
    std::vector<Engine::WeakPtr<Engine::Text>> _texts;
    std::vector<Engine::Color> _normalColors;
    std::vector<Engine::Color> _pressedColors;
    std::vector<Engine::Color> _normalColorsCustom;
    std::vector<Engine::Color> _pressedColorsCustom;
};

} // namespace KorvFramework
