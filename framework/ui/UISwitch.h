#pragma once

#include "engine/core/Color.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace KorvFramework {

// An on/off switch: a background in activeColor (on) or deActiveColor (off) with a dot at its
// right (on) or left (off) end. A tap (behind the 500 ms tap guard) flips it, slides the dot over
// `duration` seconds and calls OnValueChanged with the new state; setting isOn redraws at once and
// calls nothing. Main thread.
class UISwitch : public Engine::Component {
    KC_COMPONENT(UISwitch)

public:
    Engine::Image* backgroundImage = nullptr;
    Engine::Image* dotImage = nullptr;
    Engine::Button* button = nullptr;
    Engine::Color activeColor = *Engine::Color::FromHexDigits("9D81FF");
    Engine::Color deActiveColor = *Engine::Color::FromHexDigits("B4B7B9");
    float duration = 0.3f;
    // Single-assignable: the owner's handler of a tap's new state.
    std::function<void(bool)> OnValueChanged;

    // The dot's distance from the background's edge, in interface units.
    static constexpr float DotInset = 3;

    bool isOn() const { return _isOn; }
    void setIsOn(bool on);
    bool interactable() const;
    void setInteractable(bool value);
    // Redraws for the current state, sliding when animated.
    void change(bool animated = true);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The tap: flips, slides and reports.
    void OnValueChaged();
    std::string TweenId() const;

    bool _isOn = false;
    bool _started = false;
};

} // namespace KorvFramework
