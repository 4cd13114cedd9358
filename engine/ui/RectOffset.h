#pragma once

namespace Engine {

// Padding on each side of a rectangle, in interface units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;

    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
    constexpr float Horizontal() const { return left + right; }
    constexpr float Vertical() const { return top + bottom; }
};

} // namespace Engine
