#pragma once

#include "engine/core/Rect.h"
#include "engine/ui/UIVertex.h"

#include <cstdint>
#include <vector>

namespace Engine {

// Triangles of a graphic. Clear keeps the capacity, so rebuilding a mesh of the same shape allocates nothing.
class Mesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<std::int32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // Corners given counter-clockwise from the lower left; returns the first vertex index.
    std::int32_t AddQuad(const Rect& r, Color32 color, const Rect& uv);
    void AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c);
    // The bounding box of the positions; empty for an empty mesh.
    Rect Bounds() const;
};

} // namespace Engine
