/*
 * Fits a rectangle to the safe area purely through its anchors and covers the strips left above
 * and below with images. Fit stretches the rectangle over its parent, converts the safe area from
 * pixels to interface units and then to shares of the parent, moves the anchors and adds the
 * fillers as children. It can run again: a flag tells later runs to remove the earlier fillers
 * first.
 */
#include "framework/ui/SafeAreaComponent.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "framework/extensions/RectTransformExtension.h"

#include <algorithm>

namespace KorvFramework {

using Extensions::AnchorPresets;
using Extensions::PivotPresets;
using Extensions::RectTransformExtension;

namespace {

// The share of a span at which a value lies, held within 0 and 1, so a safe area reaching past the
// parent stops at the parent's edge. A span of no length gives 0.
float Fraction(float value, float start, float length) {
    return length > 0 ? std::clamp((value - start) / length, 0.0f, 1.0f) : 0.0f;
}

} // namespace

bool SafeAreaComponent::Fit() {
    Engine::SceneObject* self = GetSceneObject();
    Engine::RectTransform& rect = self->GetRectTransform();
    // With no offset and no extra size the edges lie exactly on the anchors, so moving the anchors
    // below is enough to resize the rectangle.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});

    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(self);
    const auto* scaler =
        canvas != nullptr ? canvas->GetSceneObject()->GetComponent<Engine::CanvasScaler>() : nullptr;
    const Engine::Vector2 screen = Engine::UISystem::Instance().ScreenSize();
    const Engine::RectTransform* parent = rect.Parent();
    // A canvas made in this frame has not been fitted to the screen yet.
    Engine::UISystem::Instance().UpdateLayout();
    if (scaler == nullptr || scaler->ReferenceResolution().x <= 0 || screen.x < 1 || screen.y < 1 ||
        parent == nullptr) {
        Engine::Log::Warning(
            "[SafeAreaComponent] {}: no canvas scaler or no screen size, the safe area is not fitted",
            self->Name());
        return false;
    }
    // Pixels to interface units the way the reference layout maps the screen's width.
    const float units = scaler->ReferenceResolution().x / screen.x;
    // With a reference width of 1080 and a screen 1440 pixels wide, units is 0.75 and an inset of
    // 100 pixels becomes 75 units. Height uses the same factor.
    const Engine::Rect px = Engine::UISystem::Instance().SafeArea();
    const Engine::Rect safe{px.x * units, px.y * units, px.width * units, px.height * units};
    // Anchors are shares of the parent, which spans the screen for a screen's root; a parent that is
    // itself fitted already lies inside the safe area and keeps this rectangle whole.
    const Engine::Rect area = parent->WorldRect();
    // The old fillers are looked up by name, and only after an earlier fit; without this each
    // refit would add another pair.
    if (_fitted) {
        for (const char* name : {TopFillerName, BottomFillerName}) {
            if (Engine::SceneObject* old = self->Find(name)) {
                Engine::SceneObject::Destroy(old);
            }
        }
    }
    _fitted = true;
    if (isAdaptTop) {
        // For a parent from 0 to 2000 and a safe area ending at 1900, t is 0.95 and the filler
        // gets the remaining 0.05 × 2000 = 100 units.
        const float t = Fraction(safe.y + safe.height, area.y, area.height);
        rect.SetAnchorMax({Fraction(safe.x + safe.width, area.x, area.width), t});
        AddFiller(TopFillerName, topColor, true, (1 - t) * area.height);
    }
    if (isAdaptBottom) {
        // The minimum is measured from the parent's bottom edge and a negative one counts as 0.
        // With both bottoms at 0, a minimum of 60 and a height of 2000, b is 0.03 and the filler
        // is 60 units tall.
        const float bottom = std::max(safe.y, area.y + std::max(bottomMinHeight, 0.0f));
        const float b = Fraction(bottom, area.y, area.height);
        rect.SetAnchorMin({Fraction(safe.x, area.x, area.width), b});
        AddFiller(BottomFillerName, bottomColor, false, b * area.height);
    }
    return true;
}

void SafeAreaComponent::AddFiller(const char* name, Engine::Color color, bool top, float height) {
    Engine::SceneObject* filler = Engine::SceneObject::Create(name, GetSceneObject());
    auto* image = filler->AddComponent<Engine::Image>();
    image->SetColor(color);
    // A fully transparent filler must not swallow taps meant for what lies behind it.
    image->SetRaycastTarget(color.a > 0);
    Engine::RectTransform& r = filler->GetRectTransform();
    r.SetLocalScale({1, 1});
    r.SetLocalPosition({0, 0});
    RectTransformExtension::SetAnchor(r,
                                      top ? AnchorPresets::HorStretchTop : AnchorPresets::HorStretchBottom);
    // The pivot sits on the filler's inner edge, so its height extends outward from the fitted
    // rectangle: upward for the top strip, downward for the bottom one.
    RectTransformExtension::SetPivot(r, top ? PivotPresets::BottomCenter : PivotPresets::TopCenter);
    r.SetSizeDelta({0, height});
    // Clears the left and right offsets so that the filler spans the full width, and keeps the
    // vertical ones that hold its height.
    r.SetOffsetMin({0, r.OffsetMin().y});
    r.SetOffsetMax({0, r.OffsetMax().y});
}

KC_COMPONENT_FIELDS(SafeAreaComponent) {
    type.Field("isAdaptTop", &SafeAreaComponent::isAdaptTop)
        .Field("topColor", &SafeAreaComponent::topColor)
        .Field("isAdaptBottom", &SafeAreaComponent::isAdaptBottom)
        .Field("bottomColor", &SafeAreaComponent::bottomColor)
        .Field("bottomMinHeight", &SafeAreaComponent::bottomMinHeight);
}

} // namespace KorvFramework
