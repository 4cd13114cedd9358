#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

// One vertex of an interface mesh: position in the graphic's own space (the pivot is the origin).
// The extra channels (uv1 to uv3, normal, tangent) carry data for shaders; the renderer reads them
// only for a graphic whose material asks for them and whose canvas passes them (see Canvas).
struct UIVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
    Vector4 uv1{};
    Vector4 uv2{};
    Vector4 uv3{};
    Vector3 normal{};
    Vector4 tangent{};
};

} // namespace Engine
