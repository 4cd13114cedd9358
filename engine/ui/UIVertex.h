#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace Engine {

// One vertex of an interface mesh: position in the graphic's own space (the pivot is the origin).
struct UIVertex {
    Vector2 position;
    Color32 color;
    Vector2 uv;
};

} // namespace Engine
