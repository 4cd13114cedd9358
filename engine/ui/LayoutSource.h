#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// A component that knows how big its object would like to be (text, images, layout groups).
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    virtual Vector2 PreferredSize() = 0;
};

} // namespace Engine
