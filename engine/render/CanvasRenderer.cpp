#include "engine/render/CanvasRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

namespace Engine {

namespace {

Rect ToPixels(const Affine2& toPixels, const Rect& canvasRect) {
    return toPixels.Bounds(canvasRect);
}

} // namespace

CanvasRenderer::CanvasRenderer(Renderer& renderer) : _renderer(renderer) {}

CanvasRenderer::~CanvasRenderer() = default;

void CanvasRenderer::DrawAll() {
    _drawn = 0;
    // The target defines the screen the canvases fit.
    UISystem::Instance().SetScreenSize(_renderer.ViewRect().Size());
    UISystem::Instance().UpdateLayout();
    for (Canvas* canvas : UISystem::Instance().SortedCanvases()) {
        DrawCanvas(*canvas);
    }
}

void CanvasRenderer::DrawCanvas(Canvas& canvas) {
    SceneObject& root = *canvas.GetSceneObject();
    if (!root.ActiveInHierarchy()) {
        return;
    }
    const Rect view = _renderer.ViewRect();
    State state;
    state.scale = canvas.ScaleFactor();
    state.toPixels = {state.scale, 0, 0, -state.scale, 0, view.height};
    // A nested canvas starts with what its ancestors impose.
    if (root.Parent() != nullptr) {
        state.alpha = CanvasGroup::EffectiveAlpha(root.Parent());
        for (const SceneObject* p = root.Parent(); p != nullptr; p = p->Parent()) {
            if (const auto* mask = p->GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
                const Rect r = ToPixels(state.toPixels, p->GetRectTransform().WorldRect());
                state.clip = state.clipped ? state.clip.Intersect(r) : r;
                state.clipped = true;
            }
        }
    }
    DrawTree(root, state, true);
}

void CanvasRenderer::DrawTree(SceneObject& object, State state, bool isRoot) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (!isRoot) {
        if (const auto* canvas = object.GetComponent<Canvas>();
            canvas != nullptr && canvas->Enabled() && canvas->OverrideSorting()) {
            return;
        }
    }
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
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
    const Affine2 transform = state.toPixels * graphic.GetRectTransform().LocalToWorld();
    const Color tint = graphic.Tint();
    const float r = tint.r, g = tint.g, b = tint.b, a = tint.a * state.alpha;
    _vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        const Vector2 p = transform.Apply(v.position);
        SDL_Vertex& out = _vertices[i];
        out.position = {p.x, p.y};
        out.color = {static_cast<Uint8>(v.color.r * r + 0.5f), static_cast<Uint8>(v.color.g * g + 0.5f),
                     static_cast<Uint8>(v.color.b * b + 0.5f), static_cast<Uint8>(v.color.a * a + 0.5f)};
        out.tex_coord = {v.uv.x, v.uv.y};
    }
    ++_drawn;
    const auto indexTotal = static_cast<std::int32_t>(mesh.indices.size());
    for (std::size_t i = 0; i < graphic.BatchCount(); ++i) {
        const DrawBatch batch = graphic.Batch(i);
        if (batch.firstIndex < 0 || batch.indexCount <= 0 ||
            batch.firstIndex + batch.indexCount > indexTotal) {
            continue;
        }
        _renderer.DrawGeometry(batch.texture, _vertices.data(), static_cast<int>(_vertices.size()),
                               mesh.indices.data() + batch.firstIndex, batch.indexCount,
                               state.clipped ? &state.clip : nullptr);
    }
}

} // namespace Engine
