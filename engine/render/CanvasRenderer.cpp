/*
 * Walks the scene tree under a canvas and turns the graphics' cached meshes into pixel-space
 * triangles for the renderer. DrawAll fits the screen, runs layout and hands the sorted canvases
 * to DrawCanvas, which builds the starting State from the ancestors. DrawTree passes that State
 * down by value, narrowing alpha and clip on the way, and DrawGraphic applies it to one mesh. The
 * vertex buffers are members reused from graphic to graphic, so their contents hold just until the
 * next one is drawn.
 */
#include "engine/render/CanvasRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace Engine {

namespace {

Rect ToPixels(const Affine2& toPixels, const Rect& canvasRect) {
    return toPixels.Bounds(canvasRect);
}

// DrawOutlined reads its parameters from these channels: the width from the normal, the uv limits
// from uv1 and uv2, and the colour from uv3 and the tangent. With one of them missing the graphic
// is drawn as a plain mesh.
constexpr ShaderChannels kOutlineChannels = ShaderChannels::TexCoord1 | ShaderChannels::TexCoord2 |
                                            ShaderChannels::TexCoord3 | ShaderChannels::Normal |
                                            ShaderChannels::Tangent;
// Directions of the outline's copies: enough that a few pixels' outline reads as a solid ring.
constexpr int kOutlineDirections = 16;

bool DrawsOutline(const Graphic& graphic) {
    const auto& material = graphic.GetMaterial();
    if (material == nullptr || material->shader != Shaders::OutlineEx) {
        return false;
    }
    const Canvas* canvas = graphic.RootCanvas();
    return canvas != nullptr && HasAllChannels(canvas->AdditionalShaderChannels(), kOutlineChannels);
}

SDL_Color ToSdl(Color c) {
    const Color32 b = Color32::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

// The uv at point p of the affine map that takes the triangle's positions to its uvs.
Vector2 UvAt(const UIVertex& a, const UIVertex& b, const UIVertex& c, Vector2 p) {
    // Solves p = a + s * e1 + t * e2 by Cramer's rule. With a = (0,0), b = (10,0), c = (0,10) and
    // p = (5,5), det is 100 and s = t = 0.5, so the uv lies halfway between those of b and c. A
    // point outside the triangle extrapolates along the same map.
    const Vector2 e1 = b.position - a.position, e2 = c.position - a.position, d = p - a.position;
    const float det = e1.x * e2.y - e1.y * e2.x;
    // A triangle without area has no such map, and dividing by its det would blow up, so its first
    // corner answers for it.
    if (std::abs(det) < 1e-9f) {
        return a.uv;
    }
    const float s = (d.x * e2.y - d.y * e2.x) / det;
    const float t = (e1.x * d.y - e1.y * d.x) / det;
    return a.uv + (b.uv - a.uv) * s + (c.uv - a.uv) * t;
}

} // namespace

CanvasRenderer::CanvasRenderer(Renderer& renderer) : _renderer(renderer) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::DrawAll() {
    _drawn = 0;
    // The target defines the screen the canvases fit.
    UISystem::Instance().SetScreenSize(_renderer.ViewRect().Size());
    // Layout needs the screen size set just above, and the drawing below reads the rects that
    // layout settles, so this order matters.
    UISystem::Instance().UpdateLayout();
    for (Canvas* canvas : UISystem::Instance().SortedCanvases()) {
        DrawCanvas(*canvas);
    }
}

void CanvasRenderer::DrawCanvas(Canvas& canvas) {
    SceneObject& root = *canvas.GetSceneObject();
    // This test takes in the ancestors, so DrawTree can get by with each object's own flag on the
    // way down.
    if (!root.ActiveInHierarchy()) {
        return;
    }
    const Rect view = _renderer.ViewRect();
    State state;
    state.scale = canvas.ScaleFactor();
    // Canvas y grows upwards and pixel y downwards, so a pixel's y is the view height minus scale
    // times y. At scale 2 in a view 600 high, canvas y 100 lands on 400. The origin of the view
    // plays no part, because the renderer's viewport adds it.
    state.toPixels = {state.scale, 0, 0, -state.scale, 0, view.height};
    // A nested canvas starts with what its ancestors impose.
    if (root.Parent() != nullptr) {
        state.alpha = CanvasGroup::EffectiveAlpha(root.Parent());
        // Intersecting gives the same clip in either direction, so this upward walk agrees with
        // the downward one in DrawTree.
        for (const SceneObject* p = root.Parent(); p != nullptr; p = p->Parent()) {
            if (const auto* mask = p->GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
                const Rect r = ToPixels(state.toPixels, p->GetRectTransform().WorldRect());
                state.clip = state.clipped ? state.clip.Intersect(r) : r;
                state.clipped = true;
            }
        }
    }
    // Passing true keeps a canvas that overrides sorting from being skipped as the root of its own
    // tree.
    DrawTree(root, state, true);
}

void CanvasRenderer::DrawTree(SceneObject& object, State state, bool isRoot) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (!isRoot) {
        // A nested canvas with its own sorting ends the walk here, since drawing it in tree order
        // would ignore that sorting. DrawCanvas can start from such a canvas, and collects the
        // ancestors' alpha and masks itself.
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting()) {
            return;
        }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // Group alphas multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents
        // starts again from its own value.
        state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
    }
    if (state.alpha <= 0) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* graphic = dynamic_cast<Graphic*>(object.ComponentAt(i));
            graphic != nullptr && graphic->Enabled()) {
            DrawGraphic(*graphic, state);
        }
    }
    // The mask joins the clip after the object's own graphics are drawn, so it cuts the children
    // and leaves the object itself whole. State is a copy, so siblings do not see this clip
    // either.
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        const Rect r = ToPixels(state.toPixels, object.GetRectTransform().WorldRect());
        state.clip = state.clipped ? state.clip.Intersect(r) : r;
        state.clipped = true;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        DrawTree(*object.Child(i), state, false);
    }
}

void CanvasRenderer::DrawGraphic(Graphic& graphic, const State& state) {
    const Mesh& mesh = graphic.GetMesh(state.scale);
    if (mesh.indices.empty()) {
        return;
    }
    // The rightmost map applies first: local to world, then world to pixels.
    const Affine2 transform = state.toPixels * graphic.GetRectTransform().LocalToWorld();
    const Color tint = graphic.Tint();
    const float r = tint.r, g = tint.g, b = tint.b, a = tint.a * state.alpha;
    _vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        const Vector2 p = transform.Apply(v.position);
        SDL_Vertex& out = _vertices[i];
        out.position = {p.x, p.y};
        // Adding 0.5 before the cast rounds to the nearest byte instead of cutting off: 255 * 0.5
        // = 127.5 becomes 128.
        out.color = {static_cast<Uint8>(v.color.r * r + 0.5f), static_cast<Uint8>(v.color.g * g + 0.5f),
                     static_cast<Uint8>(v.color.b * b + 0.5f), static_cast<Uint8>(v.color.a * a + 0.5f)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    // Counts a graphic once, however many batches it has; one with an empty mesh has already
    // returned.
    ++_drawn;
    const bool outlined = DrawsOutline(graphic);
    const auto indexTotal = static_cast<std::int32_t>(mesh.indices.size());
    for (std::size_t i = 0; i < graphic.BatchCount(); ++i) {
        const DrawBatch batch = graphic.Batch(i);
        // A batch that reaches outside the mesh's indices is dropped whole. With 12 indices, a
        // batch from 6 may hold at most 6.
        if (batch.firstIndex < 0 || batch.indexCount <= 0 ||
            batch.firstIndex + batch.indexCount > indexTotal) {
            continue;
        }
        // The outline works on the mesh in its own units, because the width is given in them, so
        // it takes the transform and tint instead of the finished vertices.
        if (outlined) {
            DrawOutlined(mesh, batch.texture, transform, {r, g, b, a}, mesh.indices.data() + batch.firstIndex,
                         batch.indexCount, state.clipped ? &state.clip : nullptr);
            continue;
        }
        // The batch's indices count from the start of the mesh, so the whole vertex array goes
        // along with them.
        _renderer.DrawGeometry(batch.texture, _vertices.data(), static_cast<int>(_vertices.size()),
                               mesh.indices.data() + batch.firstIndex, batch.indexCount,
                               state.clipped ? &state.clip : nullptr);
    }
}

void CanvasRenderer::DrawOutlined(const Mesh& mesh, const Texture* texture, const Affine2& transform,
                                  const Color& tint, const int* indices, int indexCount, const Rect* clip) {
    _outlineVertices.clear();
    _outlineIndices.clear();
    const auto count = static_cast<int>(mesh.vertices.size());
    // Glyph triangles wait in their own list until the outlines of the whole batch are in.
    // Appending them at once would let the outline of one letter cover the letter before it.
    std::vector<SDL_Vertex>& glyphs = _glyphVertices;
    glyphs.clear();
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
        // One bad index costs its own triangle and leaves the rest of the batch.
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) {
            continue;
        }
        const UIVertex* tri[3] = {&mesh.vertices[ia], &mesh.vertices[ib], &mesh.vertices[ic]};
        const float width = tri[0]->normal.z;
        float minX = tri[0]->position.x, maxX = minX, minY = tri[0]->position.y, maxY = minY;
        for (const UIVertex* v : tri) {
            minX = std::min(minX, v->position.x);
            maxX = std::max(maxX, v->position.x);
            minY = std::min(minY, v->position.y);
            maxY = std::max(maxY, v->position.y);
        }
        const Vector2 centre{(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
        // The effect moved every corner outwards by the width; the glyph keeps the inner triangle.
        Vector2 inner[3];
        Vector2 innerUv[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 p = tri[k]->position;
            // Each corner moves towards the centre of the triangle's box by the width on both
            // axes. With width 2 and corners at x 0 and 14 the centre is 7, so the inner corners
            // lie at 2 and 12.
            inner[k] = width > 0 ? Vector2{p.x > centre.x ? p.x - width : p.x + width,
                                           p.y > centre.y ? p.y - width : p.y + width}
                                 : p;
            const Vector2 uv = UvAt(*tri[0], *tri[1], *tri[2], inner[k]);
            const Vector4& lo = tri[k]->uv1;
            const Vector4& hi = tri[k]->uv2;
            // uv1 and uv2 hold two opposite limits of the allowed uv range in either order.
            // std::clamp needs the lower one first, hence the min and max, and the clamp keeps a
            // copy from sampling texels beyond that range.
            innerUv[k] = {std::clamp(uv.x, std::min(lo.x, hi.x), std::max(lo.x, hi.x)),
                          std::clamp(uv.y, std::min(lo.y, hi.y), std::max(lo.y, hi.y))};
        }
        // The outline colour is split over two channels: red and green in uv3.xy, blue and alpha
        // in tangent.zw.
        const Color outline{tri[0]->uv3.x * tint.r, tri[0]->uv3.y * tint.g, tri[0]->tangent.z * tint.b,
                            tri[0]->tangent.w * tint.a};
        if (width > 0 && outline.a > 0) {
            const SDL_Color oc = ToSdl(outline);
            for (int d = 0; d < kOutlineDirections; ++d) {
                // The copies stand 22.5 degrees apart, so d = 4 is a quarter turn and moves the
                // glyph by the width along y. The offset is added before the transform, so the
                // ring scales with the canvas.
                const float angle = 6.2831853f * static_cast<float>(d) / kOutlineDirections;
                const Vector2 offset{width * std::cos(angle), width * std::sin(angle)};
                for (int k = 0; k < 3; ++k) {
                    const Vector2 p = transform.Apply(inner[k] + offset);
                    // The index is taken before the vertex is pushed, when the size is still the
                    // new vertex's position.
                    _outlineIndices.push_back(static_cast<int>(_outlineVertices.size()));
                    _outlineVertices.push_back({{p.x, p.y}, oc, {innerUv[k].x, innerUv[k].y}});
                }
            }
        }
        for (int k = 0; k < 3; ++k) {
            const Color32 c = tri[k]->color;
            const Vector2 p = transform.Apply(inner[k]);
            glyphs.push_back(
                {{p.x, p.y},
                 {static_cast<Uint8>(c.r * tint.r + 0.5f), static_cast<Uint8>(c.g * tint.g + 0.5f),
                  static_cast<Uint8>(c.b * tint.b + 0.5f), static_cast<Uint8>(c.a * tint.a + 0.5f)},
                 {innerUv[k].x, innerUv[k].y}});
        }
    }
    for (const SDL_Vertex& v : glyphs) {
        _outlineIndices.push_back(static_cast<int>(_outlineVertices.size()));
        _outlineVertices.push_back(v);
    }
    if (_outlineVertices.empty()) {
        return;
    }
    // Outlines and glyphs go out as one call, and triangles later in the index list are painted
    // over earlier ones.
    _renderer.DrawGeometry(texture, _outlineVertices.data(), static_cast<int>(_outlineVertices.size()),
                           _outlineIndices.data(), static_cast<int>(_outlineIndices.size()), clip);
}

} // namespace Engine
