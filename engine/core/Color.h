#pragma once

#include <cstdint>

namespace Engine {

// Linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    friend constexpr bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 8-bit RGBA, the form pixels and vertex colours use.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    static constexpr Color32 FromColor(const Color& c) {
        return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

private:
    static constexpr std::uint8_t ToByte(float v) {
        float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }
};

} // namespace Engine
