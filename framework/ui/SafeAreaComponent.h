#pragma once

#include "engine/core/Color.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace KorvFramework {

// Fits its own rectangle to the screen's safe area when it starts (notches and rounded corners stay
// outside) and covers the strips it leaves at the top and bottom with the fillers "TopSafe" and
// "BottomSafe" (images in topColor / bottomColor, taking taps when not fully transparent). The safe
// area comes from Engine::UISystem; a parent that is already inside the safe area leaves fillers
// of height 0. With no canvas scaler above it or a zero screen size it logs one line and changes
// nothing. Main thread.
class SafeAreaComponent : public Engine::Component {
    KC_COMPONENT(SafeAreaComponent)

public:
    bool isAdaptTop = true;
    Engine::Color topColor = Engine::Color::Clear();
    bool isAdaptBottom = true;
    Engine::Color bottomColor = Engine::Color::Clear();
    // Interface units: the bottom strip is at least this tall, notch or not.
    float bottomMinHeight = 0;

    static constexpr const char* TopFillerName = "TopSafe";
    static constexpr const char* BottomFillerName = "BottomSafe";

    // What Start does; exposed so a screen can refit after the safe area changed. Returns false
    // when it skipped (no canvas, no screen).
    bool Fit();

protected:
    void Start() override { Fit(); }

private:
    void AddFiller(const char* name, Engine::Color color, bool top, float height);
    bool _fitted = false;
};

} // namespace KorvFramework
