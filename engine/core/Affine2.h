/*
 * Builds, chains, inverts and applies 2D affine maps held as six floats, the identity by default.
 * (a, b) is where the x unit vector goes, (c, d) where the y unit vector goes, and (tx, ty) where
 * the origin goes.
 */
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    friend constexpr bool operator==(const Affine2&, const Affine2&) = default;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o: applies o first.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        // A map that flattens the plane, such as a zero scale, has no inverse; the result then
        // sends every point to the origin.
        if (std::abs(det) < 1e-12f) {
            return {0, 0, 0, 0, 0, 0};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted matrix: scale 2 with tx = 10 gives ia =
        // 0.5 and tx = -5, so 16 maps back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The bounding box of a transformed rectangle.
    Rect Bounds(const Rect& r) const {
        // Rotation can make any corner the extreme one, so all four are needed.
        const Vector2 p[4] = {Apply(r.Min()), Apply({r.x + r.width, r.y}), Apply(r.Max()),
                              Apply({r.x, r.y + r.height})};
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& q : p) {
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        return Rect::FromMinMax(lo, hi);
    }

    static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    // Scale, then rotate by degrees counter-clockwise, then translate.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        // Skips the trigonometry, so unrotated maps carry no rounding from it.
        if (degrees == 0) {
            return {s.x, 0, 0, s.y, t.x, t.y};
        }
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

} // namespace Engine
