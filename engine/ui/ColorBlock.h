#pragma once

#include "engine/core/Color.h"

namespace Engine {

// The tints of a selectable's target graphic per state, multiplied by colorMultiplier, faded over
// fadeDuration seconds of game time.
struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    friend constexpr bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

} // namespace Engine
