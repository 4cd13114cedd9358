/*
 * Draws a mask with a rounded hole and decides which taps it keeps. The setters store a value and
 * mark the vertices dirty; the rebuild then calls RefreshView, which brings the mask's and the
 * hole's rectangles into this graphic's own space, and builds the mesh from those corners.
 * RaycastHit does not use the stored corners but asks the inner element's rectangle directly, so
 * padding and corner radius change the drawing and not the tap area.
 */
#include "framework/ui/UIHollowOutImage.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KorvFramework {

namespace {

// Channels to 8 bits, halves rounded to even (the default rounding mode).
std::uint8_t HollowOutByte(float channel) {
    // The clamp comes first so that the result fits a byte; a channel of 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Engine::Color32 HollowOutColor(Engine::Color c) {
    return {HollowOutByte(c.r), HollowOutByte(c.g), HollowOutByte(c.b), HollowOutByte(c.a)};
}

// The bounds of `element`'s rectangle in the space of `space`.
Engine::Rect BoundsInSpaceOf(const Engine::RectTransform& space, const Engine::RectTransform& element) {
    // Goes from the element's own space to the world and from there back into the target space, so
    // the two need not share a parent.
    return (space.LocalToWorld().Inverse() * element.LocalToWorld()).Bounds(element.LocalRect());
}

} // namespace

void UIHollowOutImage::SetRadius(float radius) {
    _radius = radius;
    SetVerticesDirty();
}

void UIHollowOutImage::SetTriangleNum(int count) {
    _triangleNum = count;
    SetVerticesDirty();
}

void UIHollowOutImage::SetPadding(float padding) {
    _padding = padding;
    SetVerticesDirty();
}

void UIHollowOutImage::SetShowHollowOut(bool show) {
    _showHollowOut = show;
    SetVerticesDirty();
}

void UIHollowOutImage::SetInnerTrans(Engine::SceneObject* inner) {
    _innerTrans = inner;
    SetVerticesDirty();
}

void UIHollowOutImage::SetOuterTrans(Engine::SceneObject* outer) {
    _outerTrans = outer;
    SetVerticesDirty();
}

void UIHollowOutImage::RefreshView() {
    const Engine::RectTransform& self = GetRectTransform();
    const Engine::SceneObject* outer = _outerTrans.Get();
    const Engine::Rect mask =
        outer != nullptr ? BoundsInSpaceOf(self, outer->GetRectTransform()) : self.LocalRect();
    _outerRt = mask.Max();
    _outerLb = mask.Min();
    // Without an inner element the hole's corners keep their last values; the mesh code checks the
    // element itself before it uses them.
    if (const Engine::SceneObject* inner = _innerTrans.Get()) {
        const Engine::Rect hole = BoundsInSpaceOf(self, inner->GetRectTransform());
        _innerRt = hole.Max() + Engine::Vector2{_padding, _padding};
        _innerLb = hole.Min() - Engine::Vector2{_padding, _padding};
    }
}

void UIHollowOutImage::Start() {
    // The layout has placed both rectangles by the first frame.
    RefreshView();
    SetVerticesDirty();
}

void UIHollowOutImage::Update() {
    if (realtimeRefresh) {
        RefreshView();
        SetVerticesDirty();
    }
}

bool UIHollowOutImage::RaycastHit(Engine::Vector2 canvasPoint) const {
    if (!Graphic::RaycastHit(canvasPoint)) {
        return false;
    }
    const Engine::SceneObject* inner = _innerTrans.Get();
    return inner == nullptr || !inner->GetRectTransform().ContainsWorldPoint(canvasPoint);
}

void UIHollowOutImage::OnPopulateMesh(Engine::Mesh& mesh, float) {
    // Taken again here so that a rebuild caused by a size change does not draw with old corners.
    RefreshView();
    const Engine::Color32 color = HollowOutColor(GetColor());
    auto add = [&](Engine::Vector2 p) {
        mesh.vertices.push_back({p, color, {0, 0}});
        return static_cast<std::int32_t>(mesh.vertices.size() - 1);
    };
    // The order matters to the index lists below: 0 to 3 are the mask's corners and 4 to 7 the
    // hole's, both from the lower left by way of the upper left. The hole's four are added even
    // when no triangle uses them.
    add(_outerLb);
    add({_outerLb.x, _outerRt.y});
    add(_outerRt);
    add({_outerRt.x, _outerLb.y});
    add(_innerLb);
    add({_innerLb.x, _innerRt.y});
    add(_innerRt);
    add({_innerRt.x, _innerLb.y});

    if (!_showHollowOut || !_innerTrans) {
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(2, 3, 0);
        return;
    }
    // The frame between the mask's edges and the hole's.
    static constexpr std::int32_t kFrame[8][3] = {{0, 1, 4}, {1, 4, 5}, {1, 5, 2}, {2, 5, 6},
                                                  {2, 6, 3}, {6, 3, 7}, {4, 7, 3}, {0, 4, 3}};
    // Two triangles cover each side, in the order left, top, right, bottom. Their winding is
    // mixed, so the mesh counts on being drawn without back-face culling.
    for (const auto& t : kFrame) {
        mesh.AddTriangle(t[0], t[1], t[2]);
    }

    // Each square corner of the hole gets a fan between the corner and a quarter arc, which
    // rounds the hole.
    constexpr float kPi = std::numbers::pi_v<float>;
    const float r = std::max(_radius, 0.0f);
    // At least one step, since the next line divides by it; 6 steps make 15 degrees each.
    const int steps = std::max(_triangleNum, 1);
    const float step = (kPi / 2) / static_cast<float>(steps);
    struct Corner {
        Engine::Vector2 point, centre, start;
        float angle;
    };
    // Every arc runs counterclockwise through a quarter turn about a centre lying r inward from
    // its corner, and start is the point at angle. At the lower left it begins at pi, on the left
    // edge, and ends at 3 pi / 2, on the bottom edge.
    const Corner corners[4] = {
        {_innerLb, _innerLb + Engine::Vector2{r, r}, {_innerLb.x, _innerLb.y + r}, kPi},
        {{_innerLb.x, _innerRt.y}, {_innerLb.x + r, _innerRt.y - r}, {_innerLb.x + r, _innerRt.y}, kPi / 2},
        {_innerRt, _innerRt - Engine::Vector2{r, r}, {_innerRt.x, _innerRt.y - r}, 0},
        {{_innerRt.x, _innerLb.y},
         {_innerRt.x - r, _innerLb.y + r},
         {_innerRt.x - r, _innerLb.y},
         3 * kPi / 2},
    };
    for (const Corner& c : corners) {
        const std::int32_t point = add(c.point);
        std::int32_t previous = add(c.start);
        // For a lower left corner at (0, 0) with radius 10 and 6 steps, the centre is (10, 10) and
        // the start (0, 10); the first step, at 195 degrees, lands near (0.34, 7.41) and closes
        // the first triangle with the corner. With radius 0 all the points coincide, the triangles
        // have no area and the corner stays square.
        for (int k = 1; k <= steps; ++k) {
            const float a = c.angle + static_cast<float>(k) * step;
            const std::int32_t next = add(c.centre + Engine::Vector2{r * std::cos(a), r * std::sin(a)});
            mesh.AddTriangle(point, previous, next);
            previous = next;
        }
    }
}

// The fields that shape the mesh go through their setters, so that loading a value also asks for a
// rebuild; realtimeRefresh is read every frame and needs none.
KC_COMPONENT_FIELDS(UIHollowOutImage) {
    type.Field("radius", &UIHollowOutImage::SetRadius)
        .Field("triangleNum", &UIHollowOutImage::SetTriangleNum)
        .Field("padding", &UIHollowOutImage::SetPadding)
        .Field("showHollowOut", &UIHollowOutImage::SetShowHollowOut)
        .Field("inner_trans", &UIHollowOutImage::SetInnerTrans)
        .Field("outer_trans", &UIHollowOutImage::SetOuterTrans)
        .Field("realtimeRefresh", &UIHollowOutImage::realtimeRefresh);
}

} // namespace KorvFramework
