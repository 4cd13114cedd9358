/*
 * Small value type for 2D arithmetic, usable in constant expressions except for Length.
 */
#pragma once

#include <cmath>

namespace Engine {

// A 2D point or size in interface units.
struct Vector2 {
    float x = 0, y = 0;

    // Compares exactly, with no tolerance for rounding.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // At run time a zero divisor yields infinities or NaN, not an error.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Component-wise product.
    constexpr Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
    // For (3, 4) this is sqrt(9 + 16) = 5.
    float Length() const { return std::sqrt(x * x + y * y); }

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
};

} // namespace Engine
