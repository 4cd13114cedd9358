#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class Canvas;
class SceneObject;

// What a pointer event handler learns. Screen positions are window pixels, y down.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Scroll wheel steps (y > 0: away from the user).
    Vector2 scrollDelta;
    // The canvas under the press, for converting to canvas units.
    Canvas* canvas = nullptr;
    SceneObject* hitObject = nullptr;
    SceneObject* pressObject = nullptr;
    bool dragging = false;

    // The movement in canvas units.
    Vector2 CanvasDelta() const;
    Vector2 CanvasPosition() const;
};

} // namespace Engine
