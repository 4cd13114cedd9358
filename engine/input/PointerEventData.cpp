/*
 * Converts window pixels to canvas units: at scale 2 a delta of (10, 6) becomes (5, -3); without a
 * canvas, positions pass unchanged.
 */
#include "engine/input/PointerEventData.h"

#include "engine/ui/Canvas.h"

namespace Engine {

Vector2 PointerEventData::CanvasDelta() const {
    const float scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    return {delta.x / scale, -delta.y / scale};
}

Vector2 PointerEventData::CanvasPosition() const {
    return canvas != nullptr ? canvas->ScreenToCanvas(position) : position;
}

} // namespace Engine
