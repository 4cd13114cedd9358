/*
 * Checks where a rectangle lands for given anchors, pivot, position and size, and how a canvas is
 * scaled to the screen. World y grows upwards, so an anchor y of 1 means the parent's top edge.
 * The table-driven test builds a new parent and child for each case; the two after it take one
 * hierarchy through a chain of setter calls, so their checks depend on the state left by earlier
 * steps. The scaler test reuses the fixture's canvas and runs a layout update before it reads each
 * result.
 */
#include "tests/engine/ui/UiTestSupport.h"

namespace EngineTest::RectTransformTests {
namespace {

using namespace Engine;

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot;
    // On an axis where both anchors coincide, sizeDelta is the size itself; where they differ, it
    // is added to the span between them. In VertStretchLeft the height is 2000 - 40 = 1960, and
    // centring it on the span gives y = 20.
    Vector2 anchoredPosition, sizeDelta;
    Rect expected; // world rectangle inside a 1000x2000 parent at the origin
};

// Every anchor preset the framework's rectangle helpers use, each with a pivot of its own corner or
// centre, plus the stretch presets with margins.
const AnchorCase kCases[] = {
    {"TopLeft", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1930, 100, 50}},
    {"TopCenter", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 50}, {450, 1950, 100, 50}},
    {"TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, 0}, {100, 50}, {890, 1950, 100, 50}},
    {"MiddleLeft", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, {0, 975, 100, 50}},
    {"MiddleCenter", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 5}, {100, 50}, {455, 980, 100, 50}},
    {"MiddleRight", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 50}, {900, 975, 100, 50}},
    {"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {0, 0, 100, 50}},
    {"BottomCenter", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {100, 50}, {450, 30, 100, 50}},
    {"BottomRight", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {900, 0, 100, 50}},
    // A centre pivot on a corner anchor: the rectangle straddles the corner.
    {"TopLeftCentrePivot", {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, 1975, 100, 50}},
    {"VertStretchLeft", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {100, -40}, {0, 20, 100, 1960}},
    {"VertStretchRight", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {100, 0}, {900, 0, 100, 2000}},
    {"VertStretchCenter", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {100, 0}, {450, 0, 100, 2000}},
    {"HorStretchTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 50}, {10, 1950, 980, 50}},
    {"HorStretchMiddle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 50}, {0, 975, 1000, 50}},
    {"HorStretchBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}, {0, 0, 1000, 50}},
    {"StretchAll", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, -48}, {12, 24, 976, 1952}},
    {"StretchAllCornerPivot", {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 1000, 2000}},
};

class RectTransformTest : public EngineFixture {};

TEST_F(RectTransformTest, AnchorPresetsAndPivotsPlaceTheRectangle) {
    for (const AnchorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = SceneObject::Create("Parent");
        auto& p = parent->GetRectTransform();
        // With the pivot in the lower-left corner the parent covers 0..1000 by 0..2000, which the
        // expected rectangles assume. A centred pivot would shift them all by (-500, -1000).
        p.SetPivot({0, 0});
        p.SetSizeDelta({1000, 2000});
        SceneObject* child = SceneObject::Create("Child", parent);
        auto& r = child->GetRectTransform();
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.anchoredPosition);
        r.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(r.WorldRect(), c.expected);
        // The pivot sits at its fraction of the world rectangle.
        const Vector2 pivotWorld = r.LocalToWorld().Apply({0, 0});
        // For TopRight this is 890 + 1 * 100 = 990, the parent's right edge moved by the anchored
        // -10.
        EXPECT_FLOAT_EQ(pivotWorld.x, c.expected.x + c.pivot.x * c.expected.width);
        EXPECT_FLOAT_EQ(pivotWorld.y, c.expected.y + c.pivot.y * c.expected.height);
        SceneObject::DestroyImmediate(parent);
    }
}

TEST_F(RectTransformTest, OffsetsKeepTheOtherCornerAndFollowTheParent) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetRectTransform().SetSizeDelta({400, 200});
    SceneObject* child = SceneObject::Create("Child", parent);
    auto& r = child->GetRectTransform();
    r.SetAnchors({0, 0}, {1, 1});
    r.SetPivot({0.25f, 0.75f});
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    // Read back after both setters have run: setting the maximum corner must leave the minimum one
    // where it was, even with an off-centre pivot.
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{-30, -40}));
    // The offsets are insets from the stretched anchors: 400 - 10 - 30 = 360 and 200 - 20 - 40 =
    // 140.
    EXPECT_EQ(r.Size(), (Vector2{360, 140}));
    // Zero offsets fill the parent, whatever the pivot.
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    EXPECT_EQ(r.WorldRect(), parent->GetRectTransform().WorldRect());
    // A parent that grows carries its stretched child along without any call on the child.
    parent->GetRectTransform().SetSizeDelta({800, 200});
    EXPECT_EQ(r.Size(), (Vector2{800, 200}));
}

TEST_F(RectTransformTest, LocalPositionScaleRotationAndSiblingOrder) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->GetRectTransform().SetSizeDelta({200, 200});
    SceneObject* a = SceneObject::Create("A", parent);
    SceneObject* b = SceneObject::Create("B", parent);
    auto& r = a->GetRectTransform();
    r.SetAnchors({1, 1}, {1, 1});
    r.SetSizeDelta({20, 10});
    r.SetLocalPosition({0, 0});
    // Local position zero puts the pivot on the parent's pivot (its centre).
    EXPECT_EQ(r.WorldRect(), (Rect{-10, -5, 20, 10}));
    // The anchor is the parent's top right corner, (100, 100) from its centre, so reaching the
    // centre takes an anchored position of (-100, -100).
    EXPECT_EQ(r.AnchoredPosition(), (Vector2{-100, -100}));
    // The child's pivot lies on the parent's pivot, so scaling the parent doubles the child's size
    // and leaves its centre in place.
    parent->GetRectTransform().SetLocalScale({2, 2});
    EXPECT_EQ(r.WorldRect(), (Rect{-20, -10, 40, 20}));
    // The scale goes back to 1 so that the rotation checks below work with the plain 20x10 size.
    parent->GetRectTransform().SetLocalScale({1, 1});
    r.SetLocalRotation(90);
    const Rect turned = r.WorldRect();
    EXPECT_NEAR(turned.width, 10, 1e-4);
    EXPECT_NEAR(turned.height, 20, 1e-4);
    // After the quarter turn the rectangle spans -5..5 by -10..10. Before it, (9, 4) was inside
    // and (4, 9) outside, so the pair shows that the hit test follows the rotation.
    EXPECT_TRUE(r.ContainsWorldPoint({4, 9}));
    EXPECT_FALSE(r.ContainsWorldPoint({9, 4}));

    EXPECT_EQ(a->SiblingIndex(), 0u);
    r.SetAsLastSibling();
    EXPECT_EQ(parent->Child(0), b);
    EXPECT_EQ(parent->Child(1), a);
    r.SetAsFirstSibling();
    EXPECT_EQ(parent->Child(0), a);
}

class CanvasScalerTest : public UiFixture {};

TEST_F(CanvasScalerTest, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio against 1080x1920. Values between blend
    // them geometrically: at 0.5, ratios 1 and 0.5 give sqrt(0.5) = 0.7071, not the average 0.75.
    const Case cases[] = {{{540, 960}, 0, 0.5f},
                          {{1080, 1920}, 1, 1},
                          {{1080, 960}, 0, 1},
                          {{1080, 960}, 1, 0.5f},
                          {{1080, 960}, 0.5f, 0.70710677f}};
    auto* scaler = canvasObject->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler->SetMatchWidthOrHeight(c.match);
        UISystem::Instance().SetScreenSize(c.screen);
        UISystem::Instance().UpdateLayout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(canvasObject->GetRectTransform().Size().x, c.screen.x / c.scale, 1e-2);
        // The canvas origin is its lower-left corner, while screen y runs downwards, so it maps to
        // the full screen height.
        EXPECT_EQ(canvas->CanvasToScreen({0, 0}), (Vector2{0, c.screen.y}));
    }
}

} // namespace
} // namespace EngineTest::RectTransformTests
