#include "framework/extensions/RectTransformExtension.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace KorvFramework::Extensions {

namespace {

// Edges are measured in the parent's rectangle from its lower-left corner: an edge sits at its
// anchor's share of the parent's size plus its offset.
Engine::Vector2 ParentSize(const Engine::RectTransform& element) {
    const Engine::RectTransform* parent = element.Parent();
    return parent != nullptr ? parent->Size() : Engine::Vector2{};
}

void ShiftX(Engine::RectTransform& element, float delta) {
    Engine::Vector2 p = element.AnchoredPosition();
    element.SetAnchoredPosition({p.x + delta, p.y});
}

void ShiftY(Engine::RectTransform& element, float delta) {
    Engine::Vector2 p = element.AnchoredPosition();
    element.SetAnchoredPosition({p.x, p.y + delta});
}

// The nine point presets, TopLeft to BottomRight, in the order both enumerations share: a pivot,
// or an anchor whose minimum and maximum are the same point.
constexpr Engine::Vector2 kPresetPoints[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                                             {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
static_assert(std::size(kPresetPoints) == static_cast<std::size_t>(AnchorPresets::BottomStretch));
static_assert(std::size(kPresetPoints) == static_cast<std::size_t>(PivotPresets::BottomRight) + 1);

} // namespace

void RectTransformExtension::SetAnchor(Engine::RectTransform& element, AnchorPresets preset, float offsetX,
                                       float offsetY) {
    element.SetAnchoredPosition({offsetX, offsetY});
    const auto index = static_cast<std::size_t>(preset);
    if (index < std::size(kPresetPoints)) {
        element.SetAnchors(kPresetPoints[index], kPresetPoints[index]);
        return;
    }
    // The stretching presets from VertStretchLeft on; BottomStretch sets only the position.
    struct Anchors {
        Engine::Vector2 min, max;
    };
    static constexpr Anchors kStretches[] = {
        {{0, 0}, {0, 1}},       {{1, 0}, {1, 1}}, {{0.5f, 0}, {0.5f, 1}}, {{0, 1}, {1, 1}},
        {{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 1}},
    };
    const auto first = static_cast<std::size_t>(AnchorPresets::VertStretchLeft);
    if (index < first || index - first >= std::size(kStretches)) {
        return;
    }
    element.SetAnchors(kStretches[index - first].min, kStretches[index - first].max);
}

void RectTransformExtension::SetPivot(Engine::RectTransform& element, PivotPresets preset) {
    const auto index = static_cast<std::size_t>(preset);
    if (index < std::size(kPresetPoints)) {
        element.SetPivot(kPresetPoints[index]);
    }
}

void RectTransformExtension::setOffset(Engine::RectTransform& element, float left, float top, float right,
                                       float bottom) {
    element.SetOffsetMin({left, top});
    element.SetOffsetMax({right, bottom});
}

void RectTransformExtension::SetLeft(Engine::RectTransform& element, float inset) {
    const Engine::Vector2 parent = ParentSize(element);
    const float left = element.AnchorMin().x * parent.x + element.OffsetMin().x;
    ShiftX(element, inset - left);
}

void RectTransformExtension::SetRight(Engine::RectTransform& element, float inset) {
    const Engine::Vector2 parent = ParentSize(element);
    const float right = element.AnchorMax().x * parent.x + element.OffsetMax().x;
    ShiftX(element, (parent.x - inset) - right);
}

void RectTransformExtension::SetTop(Engine::RectTransform& element, float inset) {
    const Engine::Vector2 parent = ParentSize(element);
    const float top = element.AnchorMax().y * parent.y + element.OffsetMax().y;
    ShiftY(element, (parent.y - inset) - top);
}

void RectTransformExtension::SetBottom(Engine::RectTransform& element, float inset) {
    const Engine::Vector2 parent = ParentSize(element);
    const float bottom = element.AnchorMin().y * parent.y + element.OffsetMin().y;
    ShiftY(element, inset - bottom);
}

void RectTransformExtension::SetLTRB(Engine::RectTransform& element, float left, float top, float right,
                                     float bottom) {
    const Engine::Vector2 parent = ParentSize(element);
    const Engine::Vector2 anchorMin = element.AnchorMin().Scale(parent);
    const Engine::Vector2 anchorMax = element.AnchorMax().Scale(parent);
    element.SetOffsetMin({left - anchorMin.x, bottom - anchorMin.y});
    element.SetOffsetMax({(parent.x - right) - anchorMax.x, (parent.y - top) - anchorMax.y});
}

std::optional<Engine::Rect>
RectTransformExtension::RectTransformToScreenSpace(const Engine::RectTransform& element, bool cutDecimals) {
    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(&element.GetSceneObject());
    if (canvas == nullptr) {
        return std::nullopt;
    }
    const Engine::Rect world = element.WorldRect();
    // Canvas y grows upwards, screen y downwards: the canvas's upper-left is the screen's top-left.
    Engine::Vector2 a = canvas->CanvasToScreen({world.x, world.y + world.height});
    Engine::Vector2 b = canvas->CanvasToScreen({world.x + world.width, world.y});
    if (cutDecimals) {
        a = {std::trunc(a.x), std::trunc(a.y)};
        b = {std::trunc(b.x), std::trunc(b.y)};
    }
    const Engine::Vector2 min{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Engine::Vector2 max{std::max(a.x, b.x), std::max(a.y, b.y)};
    return Engine::Rect::FromMinMax(min, max);
}

} // namespace KorvFramework::Extensions
