#include "engine/ui/Mesh.h"

#include <algorithm>

namespace Engine {

std::int32_t Mesh::AddQuad(const Rect& r, Color32 color, const Rect& uv) {
    const auto first = static_cast<std::int32_t>(vertices.size());
    // uv y runs downwards in images, positions upwards: the top edge takes uv.y.
    vertices.push_back({{r.x, r.y}, color, {uv.x, uv.y + uv.height}});
    vertices.push_back({{r.x, r.y + r.height}, color, {uv.x, uv.y}});
    vertices.push_back({{r.x + r.width, r.y + r.height}, color, {uv.x + uv.width, uv.y}});
    vertices.push_back({{r.x + r.width, r.y}, color, {uv.x + uv.width, uv.y + uv.height}});
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
    return first;
}

void Mesh::AddTriangle(std::int32_t a, std::int32_t b, std::int32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

Rect Mesh::Bounds() const {
    if (vertices.empty()) {
        return {};
    }
    Vector2 lo = vertices[0].position, hi = lo;
    for (const UIVertex& v : vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return Rect::FromMinMax(lo, hi);
}

} // namespace Engine
