#pragma once

#include "engine/scene/SceneObject.h"

#include <cstddef>

namespace KorvFramework::Extensions {

class TransformExtension {
public:
    TransformExtension() = delete;

    // Destroys every child from position `startIndex` on. Destruction takes effect at the
    // end of the frame, so the children stay in place (and countable) until then.
    static void DestroyAllChild(Engine::SceneObject* transform, size_t startIndex = 0);
};

} // namespace KorvFramework::Extensions
