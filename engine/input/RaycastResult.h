#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class Canvas;
class SceneObject;

// The topmost raycast target under a screen point.
struct RaycastResult {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Vector2 canvasPoint;

    explicit operator bool() const { return object != nullptr; }
};

} // namespace Engine
