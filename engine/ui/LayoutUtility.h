#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class SceneObject;

// Size questions layout controllers ask about an object.
class LayoutUtility {
public:
    LayoutUtility() = delete;

    // The largest preferred size of its layout sources, a LayoutElement's overrides on top, else its size.
    static Vector2 PreferredSize(SceneObject& object);
    static bool TakesPartInLayout(const SceneObject& object);
    // Places the object by its top-left corner, relative to the parent's top-left corner (y down).
    static void PlaceFromTopLeft(SceneObject& object, Vector2 topLeft, Vector2 size);
};

} // namespace Engine
