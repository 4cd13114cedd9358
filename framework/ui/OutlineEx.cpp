/*
 * Grows the triangles of a graphic's mesh and packs into their vertices what the outline shader
 * reads. Awake sets the material and asks for a rebuild; ModifyMesh then unrolls the indexed mesh
 * into a plain triangle stream, has ProcessVertices rework it three vertices at a time and swaps
 * it back in. The setters only store a value and mark the graphic dirty, so a change shows at the
 * next rebuild.
 */
#include "framework/ui/OutlineEx.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace KorvFramework {

namespace {

// Edges shorter than this count as having no length, which keeps a collapsed triangle from
// dividing by almost zero.
constexpr float kEpsilon = 0.00001f;

Engine::Vector2 Normalized(Engine::Vector2 v) {
    const float length = v.Length();
    return length < kEpsilon ? Engine::Vector2{} : v / length;
}

// How far the texture moves per unit of position along an edge; none along an edge of no length.
Engine::Vector2 UvPerUnit(Engine::Vector2 uvDelta, Engine::Vector2 edge) {
    const float length = edge.Length();
    return length < kEpsilon ? Engine::Vector2{} : uvDelta / length;
}

// Pushes each corner away from the middle of the triangle's bounding box and moves its texture
// coordinate by the same distance, so the picture keeps its size inside the larger triangle. With
// x from 0 to 10, u from 0 to 1 and width 2, the step is 0.1 per unit: the left corners go to x =
// -2, u = -0.2 and the right ones to x = 12, u = 1.2.
void ProcessTriangle(Engine::UIVertex& v1, Engine::UIVertex& v2, Engine::UIVertex& v3, float width,
                     Engine::Color color) {
    const float minX = std::min({v1.position.x, v2.position.x, v3.position.x});
    const float maxX = std::max({v1.position.x, v2.position.x, v3.position.x});
    const float minY = std::min({v1.position.y, v2.position.y, v3.position.y});
    const float maxY = std::max({v1.position.y, v2.position.y, v3.position.y});
    const Engine::Vector2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};

    const Engine::Vector2 a = v2.position - v1.position, b = v3.position - v2.position;
    Engine::Vector2 horizontal, vertical, uvX, uvY;
    // Of the first two edges, the one that leans more along x gives the horizontal texture step;
    // on a tie it is the second.
    if (std::abs(Normalized(a).x) > std::abs(Normalized(b).x)) {
        horizontal = a;
        vertical = b;
        uvX = v2.uv - v1.uv;
        uvY = v3.uv - v2.uv;
    } else {
        horizontal = b;
        vertical = a;
        uvX = v3.uv - v2.uv;
        uvY = v2.uv - v1.uv;
    }
    // Taken before the loop shifts the coordinates, so the vertices carry the box of the original
    // triangle and not of the grown one.
    const Engine::Vector2 uvMin{std::min({v1.uv.x, v2.uv.x, v3.uv.x}), std::min({v1.uv.y, v2.uv.y, v3.uv.y})};
    const Engine::Vector2 uvMax{std::max({v1.uv.x, v2.uv.x, v3.uv.x}), std::max({v1.uv.y, v2.uv.y, v3.uv.y})};
    // The sign turns the step into one per unit towards positive x, whichever way the edge runs:
    // from x = 10 to 0 with u from 1 to 0 gives -0.1, and the factor -1 makes it 0.1.
    const Engine::Vector2 uvStepX = UvPerUnit(uvX, horizontal) * (horizontal.x > 0 ? 1.0f : -1.0f);
    const Engine::Vector2 uvStepY = UvPerUnit(uvY, vertical) * (vertical.y > 0 ? 1.0f : -1.0f);

    for (Engine::UIVertex* v : {&v1, &v2, &v3}) {
        const float dx = v->position.x > centre.x ? width : -width;
        const float dy = v->position.y > centre.y ? width : -width;
        v->position = {v->position.x + dx, v->position.y + dy};
        v->uv1 = {uvMin.x, uvMin.y, 0, 0};
        v->uv2 = {uvMax.x, uvMax.y, 0, 0};
        v->uv = v->uv + uvStepX * dx + uvStepY * dy;
        v->normal = {0, 0, width};
        v->tangent = {0, 0, color.b, color.a};
        v->uv3 = {color.r, color.g, 0, 0};
    }
}

} // namespace

void OutlineEx::SetOutlineColor(Engine::Color color) {
    _outlineColor = color;
    SetGraphicDirty();
}

void OutlineEx::SetOutlineWidth(int width) {
    _outlineWidth = width;
    SetGraphicDirty();
}

void OutlineEx::Awake() {
    auto* graphic = GetSceneObject()->GetComponent<Engine::Graphic>();
    if (graphic == nullptr) {
        return;
    }
    graphic->SetMaterial(
        std::make_shared<const Engine::Material>(Engine::Material{std::string(Engine::Shaders::OutlineEx)}));
    EnsureCanvasChannels();
    graphic->SetVerticesDirty();
}

void OutlineEx::EnsureCanvasChannels() const {
    if (Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(GetSceneObject())) {
        // Added to the channels already on, since other graphics of the canvas may need those.
        canvas->SetAdditionalShaderChannels(canvas->AdditionalShaderChannels() | RequiredChannels);
    }
}

void OutlineEx::ProcessVertices(std::vector<Engine::UIVertex>& vertices, float width, Engine::Color color) {
    for (std::size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        ProcessTriangle(vertices[i], vertices[i + 1], vertices[i + 2], width, color);
    }
}

void OutlineEx::ModifyMesh(Engine::Mesh& mesh) {
    if (mesh.vertices.size() < 3 || mesh.indices.size() < 3) {
        return;
    }
    // A canvas the element moved to since it was created gets the channels too.
    EnsureCanvasChannels();
    m_VetexList.clear();
    // Vertices shared between triangles are copied, because each triangle writes its own box and
    // shift into its corners. A quad of 4 vertices and 6 indices becomes 6 vertices.
    for (const std::int32_t index : mesh.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= mesh.vertices.size()) {
            // The mesh has not been touched yet, so one index out of range leaves it whole and
            // without an outline.
            return;
        }
        m_VetexList.push_back(mesh.vertices[static_cast<std::size_t>(index)]);
    }
    ProcessVertices(m_VetexList, static_cast<float>(_outlineWidth), _outlineColor);
    // The swap leaves the old vertex storage in the member, where the next rebuild can use it
    // again.
    mesh.vertices.swap(m_VetexList);
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
        mesh.indices[i] = static_cast<std::int32_t>(i);
    }
}

KC_COMPONENT_FIELDS(OutlineEx) {
    type.Field("outlineColor", &OutlineEx::SetOutlineColor)
        .Field("outlineWidth", &OutlineEx::SetOutlineWidth);
}

} // namespace KorvFramework
