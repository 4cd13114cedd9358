/*
 * Registers a canvas with the UISystem while it is enabled and converts between screen pixels and
 * canvas units. ApplyScreenSize stores the screen size and scale on the canvas it is called on;
 * the scale query and the conversions read them from the topmost enabled canvas, so nested
 * canvases share one scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void Canvas::SetSortingOrder(int order) {
    _sortingOrder = order;
    UISystem::Instance().MarkCanvasOrderDirty();
}

void Canvas::SetOverrideSorting(bool value) {
    _overrideSorting = value;
    UISystem::Instance().MarkCanvasOrderDirty();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = Root();
    return root != nullptr ? root->_scaleFactor : 1.0f;
}

void Canvas::ApplyScreenSize(Vector2 screenPixels) {
    _screen = screenPixels;
    const auto* scaler = GetSceneObject()->GetComponent<CanvasScaler>();
    _scaleFactor = scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(screenPixels) : 1.0f;
    // Written as a negation so that NaN is caught as well; the factor is a divisor below and in
    // ScreenToCanvas.
    if (!(_scaleFactor > 0)) {
        _scaleFactor = 1;
    }
    RectTransform& rect = GetSceneObject()->GetRectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetLocalScale({1, 1});
    rect.SetLocalRotation(0);
    // A screen of 1080 by 1920 with a factor of 2 gives a canvas of 540 by 960 units.
    rect.SetSizeDelta(screenPixels / _scaleFactor);
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself; disabled canvases above are
    // passed over.
    for (const SceneObject* p = GetSceneObject()->Parent(); p != nullptr; p = p->Parent()) {
        if (const auto* c = p->GetComponent<Canvas>(); c != nullptr && c->Enabled()) {
            return false;
        }
    }
    return true;
}

Canvas* Canvas::Root() const {
    Canvas* root = RootCanvasOf(GetSceneObject());
    // The search finds nothing when this canvas is disabled and no enabled one is above it.
    // Falling back to itself keeps the result non-null, which the conversions rely on.
    return root != nullptr ? root : const_cast<Canvas*>(this);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Canvas* root = Root();
    // With a screen height of 960 and a factor of 2, pixel (100, 160) becomes (50, 400);
    // CanvasToScreen turns that back into (100, 960 - 800).
    return {screen.x / root->_scaleFactor, (root->_screen.y - screen.y) / root->_scaleFactor};
}

Vector2 Canvas::CanvasToScreen(Vector2 point) const {
    const Canvas* root = Root();
    return {point.x * root->_scaleFactor, root->_screen.y - point.y * root->_scaleFactor};
}

Canvas* Canvas::RootCanvasOf(const SceneObject* object) {
    Canvas* found = nullptr;
    for (const SceneObject* p = object; p != nullptr; p = p->Parent()) {
        if (auto* c = p->GetComponent<Canvas>(); c != nullptr && c->Enabled()) {
            // Overwrites earlier hits and keeps climbing, so the topmost enabled canvas wins.
            found = c;
        }
    }
    return found;
}

void Canvas::OnEnable() {
    UISystem::Instance().RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    UISystem::Instance().UnregisterCanvas(*this);
}

KC_COMPONENT_FIELDS(Canvas) {
    // Binds the setters rather than the members, so setting a field this way also marks the canvas
    // order dirty.
    type.Field("sortingOrder", &Canvas::SetSortingOrder)
        .Field("overrideSorting", &Canvas::SetOverrideSorting);
}

} // namespace Engine
