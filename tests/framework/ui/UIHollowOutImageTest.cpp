/*
 * Builds a mask with a rounded hole over a button and checks its mesh, its colours, which object a
 * tap reaches and the pixels drawn. The fixture lays out a small scene in canvas units; the tests
 * change the mask's settings, force a layout and read back the mesh or the raycast result. Two
 * spaces are in play: the mask's corners and vertices are relative to its centre, while taps and
 * pixels are given as canvas points and converted to screen points. Drawing and hit testing follow
 * different rules: padding widens the drawn hole, but taps pass only within the target's own
 * rectangle.
 */
#include "framework/ui/UIHollowOutImage.h"

#include "engine/input/EventSystem.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/FrameworkComponents.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>

namespace FrameworkUiTest {
namespace HollowOut {
namespace {

using Engine::Vector2;
using KorvFramework::UIHollowOutImage;

// On the 1080x1920 canvas: a full-screen image below, a button "Target" at (400, 900) sized
// 200x100, and over both the mask "Mask" (500x700 around the canvas centre) aimed at the button.
class HollowOutTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Engine::SceneObject* canvas = CreateCanvas();
        Engine::SceneObject* back = Place(Engine::SceneObject::Create("Back", canvas), {0, 0, 1080, 1920});
        // Blue, green and black for the three layers let the drawing test tell from one pixel
        // which of them is on top.
        back->AddComponent<Engine::Image>()->SetColor({0, 0, 1, 1});
        target = Place(Engine::SceneObject::Create("Target", canvas), {400, 900, 200, 100});
        target->AddComponent<Engine::Image>()->SetColor({0, 1, 0, 1});
        target->AddComponent<Engine::Button>()->onClick.Subscribe([this] { ++targetTaps; });
        maskObject = Place(Engine::SceneObject::Create("Mask", canvas), {290, 610, 500, 700});
        // The pivot at the centre, so the mask's own space is centred on (540, 960).
        maskObject->GetRectTransform().SetPivot({0.5f, 0.5f});
        // Moving the pivot alone would shift the rectangle, so the position is set again: 290 +
        // 250 = 540 and 610 + 350 = 960 keep it where Place put it.
        maskObject->GetRectTransform().SetAnchoredPosition({540, 960});
        mask = maskObject->AddComponent<UIHollowOutImage>();
        mask->SetColor({0, 0, 0, 1});
        mask->SetInnerTrans(target);
        Frame();
    }
    // Pins anchors and pivot to the parent's lower left corner, so the rectangle reads directly as
    // canvas units from that corner, y upwards.
    static Engine::SceneObject* Place(Engine::SceneObject* o, Engine::Rect r) {
        Engine::RectTransform& rect = o->GetRectTransform();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({r.x, r.y});
        rect.SetSizeDelta({r.width, r.height});
        return o;
    }
    // The layout pass comes first because setters only mark the mask for a rebuild; without it the
    // mesh of the earlier settings could be returned.
    const Engine::Mesh& BuiltMesh() const {
        Engine::UISystem::Instance().UpdateLayout();
        return mask->GetMesh(1);
    }
    // Halves the canvas units for a 540x960 screen and turns y around, since screen y runs down:
    // (500, 950) becomes (250, 485).
    static Vector2 ScreenOf(Vector2 canvasPoint) {
        return {canvasPoint.x * 0.5f, 960 - canvasPoint.y * 0.5f};
    }
    std::string HitAt(Vector2 canvasPoint) const {
        Engine::UISystem::Instance().UpdateLayout();
        const Engine::RaycastResult hit = Engine::EventSystem::Instance().Raycast(ScreenOf(canvasPoint));
        return hit ? hit.object->Name() : "none";
    }
    // Does not update the layout itself; the tap test calls HitAt just before, which does.
    void Tap(Vector2 canvasPoint) {
        Engine::EventSystem::Instance().PointerDown(ScreenOf(canvasPoint));
        Engine::EventSystem::Instance().PointerUp(ScreenOf(canvasPoint));
    }

    Engine::SceneObject* target = nullptr;
    Engine::SceneObject* maskObject = nullptr;
    UIHollowOutImage* mask = nullptr;
    int targetTaps = 0;
};

TEST_F(HollowOutTest, VertexAndTriangleCounts) {
    struct Case {
        const char* name;
        bool showHollowOut;
        bool aimed;
        float radius;
        int triangleNum;
        std::size_t vertices, triangles;
    };
    // With n triangles a corner the hole takes 8 + 4 * (n + 2) vertices and 8 + 4 * n triangles: n
    // = 6 gives 40 and 32, n = 3 gives 28 and 20. Counts below 1 are raised to 1, giving 20 and
    // 12. Without a hole, 8 vertices remain but just two triangles use them.
    const Case cases[] = {
        {"defaults: a hole with six triangles a corner", true, true, 10, 6, 40, 32},
        {"three triangles a corner", true, true, 10, 3, 28, 20},
        {"no triangles count as one", true, true, 10, 0, 20, 12},
        {"a negative count counts as one", true, true, 10, -4, 20, 12},
        {"a radius below 0 keeps the fans", true, true, -5, 6, 40, 32},
        {"the hole turned off", false, true, 10, 6, 8, 2},
        {"aimed at nothing", true, false, 10, 6, 8, 2},
    };
    for (const Case& c : cases) {
        mask->SetShowHollowOut(c.showHollowOut);
        mask->SetInnerTrans(c.aimed ? target : nullptr);
        mask->SetRadius(c.radius);
        mask->SetTriangleNum(c.triangleNum);
        const Engine::Mesh& mesh = BuiltMesh();
        EXPECT_EQ(mesh.vertices.size(), c.vertices) << c.name;
        EXPECT_EQ(mesh.indices.size(), c.triangles * 3) << c.name;
        // Shrinking from 40 vertices to 20 or 8 between rows would expose indices left over from a
        // larger mesh.
        for (const std::int32_t index : mesh.indices) {
            EXPECT_LT(static_cast<std::size_t>(index), mesh.vertices.size()) << c.name;
        }
    }
}

TEST_F(HollowOutTest, CornersFollowTheTargetAndThePadding) {
    mask->SetPadding(8);
    // The corners are worked out while the mesh is built, so a build has to come before they are
    // read.
    BuiltMesh();
    // The mask's own space has its origin at the canvas point (540, 960).
    EXPECT_EQ(mask->outer_lb(), (Vector2{-250, -350}));
    EXPECT_EQ(mask->outer_rt(), (Vector2{250, 350}));
    // The padding pushes the hole outwards on all sides: the lower left becomes (-148, -68) and
    // the upper right (68, 48).
    EXPECT_EQ(mask->inner_lb(), (Vector2{400 - 540 - 8, 900 - 960 - 8}));
    EXPECT_EQ(mask->inner_rt(), (Vector2{600 - 540 + 8, 1000 - 960 + 8}));

    const Engine::Mesh& mesh = BuiltMesh();
    const Vector2 lb = mask->inner_lb(), rt = mask->inner_rt();
    // Vertices 0 to 3 are the mask's corners and 4 to 7 the hole's, both clockwise from the lower
    // left, so vertex i + 4 is the hole corner facing mask corner i.
    const Vector2 frame[8] = {{-250, -350}, {-250, 350},  {250, 350}, {250, -350},
                              lb,           {lb.x, rt.y}, rt,         {rt.x, lb.y}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(i)].position, frame[i]) << i;
        EXPECT_EQ(mesh.vertices[static_cast<std::size_t>(i)].uv, (Vector2{0, 0})) << i;
    }
    // Two triangles for each strip around the hole: left, top, right, bottom. The 24 indices are
    // compared one by one, so a reordering fails here even if it would cover the same area.
    const std::vector<std::int32_t> frameTriangles = {0, 1, 4, 1, 4, 5, 1, 5, 2, 2, 5, 6,
                                                      2, 6, 3, 6, 3, 7, 4, 7, 3, 0, 4, 3};
    EXPECT_EQ(std::vector<std::int32_t>(mesh.indices.begin(), mesh.indices.begin() + 24), frameTriangles);

    // A moved target moves the hole at the next redraw without realtimeRefresh, and every frame
    // with it.
    target->GetRectTransform().SetAnchoredPosition({420, 900});
    // A frame alone does not rebuild the mask when just its target has moved; the left edge stays
    // at -148.
    Frame();
    EXPECT_EQ(mask->inner_lb().x, 400 - 540 - 8) << "nothing asked for a redraw";
    mask->SetVerticesDirty();
    EXPECT_EQ(BuiltMesh().vertices[4].position.x, 420 - 540 - 8);
    mask->realtimeRefresh = true;
    target->GetRectTransform().SetAnchoredPosition({440, 900});
    Frame();
    EXPECT_EQ(mask->inner_lb().x, 440 - 540 - 8);
    // Still dirty right after a frame: with realtimeRefresh on, the mask keeps asking for the next
    // rebuild.
    EXPECT_TRUE(mask->IsDirty());
}

TEST_F(HollowOutTest, TheCornersAreQuarterArcsOrSquareBelowRadiusZero) {
    struct Case {
        const char* name;
        float radius;
        float expected; // the radius the arcs are drawn with
    };
    // A radius of 0 or less draws with 0, so the arc points all fall together on the square corner
    // while the vertex count stays the same.
    const Case cases[] = {{"radius 10", 10, 10}, {"radius 0", 0, 0}, {"radius -5", -5, 0}};
    for (const Case& c : cases) {
        mask->SetRadius(c.radius);
        mask->SetTriangleNum(4);
        const Engine::Mesh& mesh = BuiltMesh();
        const Vector2 lb = mask->inner_lb(), rt = mask->inner_rt();
        const float r = c.expected;
        // Per corner: the square corner, the arc's start, then its four steps; the last lies on
        // the next edge of the hole.
        struct Corner {
            Vector2 point, centre, start, end;
        };
        // The corners go clockwise from the lower left, but each arc runs counter-clockwise. At
        // the lower left it starts on the left edge and ends on the bottom edge.
        const Corner corners[4] = {
            {lb, lb + Vector2{r, r}, {lb.x, lb.y + r}, {lb.x + r, lb.y}},
            {{lb.x, rt.y}, {lb.x + r, rt.y - r}, {lb.x + r, rt.y}, {lb.x, rt.y - r}},
            {rt, rt - Vector2{r, r}, {rt.x, rt.y - r}, {rt.x - r, rt.y}},
            {{rt.x, lb.y}, {rt.x - r, lb.y + r}, {rt.x - r, lb.y}, {rt.x, lb.y + r}},
        };
        for (std::size_t k = 0; k < 4; ++k) {
            // The 8 frame vertices come first, then 6 for each corner: the corner point, the arc's
            // start and four steps. Corner 2 therefore starts at vertex 20, and its fan at
            // triangle 8 + 2 * 4 = 16.
            const std::size_t first = 8 + k * 6;
            const Corner& corner = corners[k];
            const std::string where = std::string(c.name) + ", corner " + std::to_string(k);
            EXPECT_EQ(mesh.vertices[first].position, corner.point) << where;
            EXPECT_EQ(mesh.vertices[first + 1].position, corner.start) << where;
            for (std::size_t step = 2; step < 6; ++step) {
                const Vector2 p = mesh.vertices[first + step].position;
                // Distance to the arc's centre shows that the point is on the circle whatever its
                // angle; the tolerance allows for float rounding.
                EXPECT_NEAR((p - corner.centre).Length(), r, 1e-3f) << where;
            }
            EXPECT_NEAR(mesh.vertices[first + 5].position.x, corner.end.x, 1e-3f) << where;
            EXPECT_NEAR(mesh.vertices[first + 5].position.y, corner.end.y, 1e-3f) << where;
            // Each fan triangle starts at the corner and walks the arc.
            const std::size_t triangle = 8 + k * 4;
            for (std::size_t t = 0; t < 4; ++t) {
                EXPECT_EQ(mesh.indices[(triangle + t) * 3], static_cast<std::int32_t>(first)) << where;
                EXPECT_EQ(mesh.indices[(triangle + t) * 3 + 1], static_cast<std::int32_t>(first + 1 + t))
                    << where;
                EXPECT_EQ(mesh.indices[(triangle + t) * 3 + 2], static_cast<std::int32_t>(first + 2 + t))
                    << where;
            }
        }
    }
}

TEST_F(HollowOutTest, VerticesTakeTheColourRoundedHalfToEven) {
    // 2.5 and 127.5 steps are halves: to even gives 2 and 128; 2.0 and -1 clamp.
    mask->SetColor({2.5f / 255.0f, 0.5f, 2.0f, -1.0f});
    // Red is the telling channel: rounding halves upwards would give 3 for it, while 127.5 gives
    // 128 either way.
    for (const Engine::UIVertex& v : BuiltMesh().vertices) {
        EXPECT_EQ(v.color, (Engine::Color32{2, 128, 255, 0}));
    }
}

TEST_F(HollowOutTest, TapsPassOnlyInsideTheTarget) {
    struct Case {
        const char* name;
        bool showHollowOut;
        bool aimed;
        Vector2 point;
        const char* hit;
        int taps; // taps the target takes
    };
    // With a padding of 10 the drawn hole begins at x = 390, so (395, 950) looks open yet the mask
    // takes the tap. Turning the hole off changes the drawing alone and taps still reach the
    // target, whereas a mask without a target lets nothing through.
    const Case cases[] = {
        {"inside the hole", true, true, {500, 950}, "Target", 1},
        {"on the target's edge", true, true, {400, 900}, "Target", 1},
        {"in the padding around the target", true, true, {395, 950}, "Mask", 0},
        {"elsewhere on the mask", true, true, {300, 620}, "Mask", 0},
        {"outside the mask", true, true, {100, 100}, "Back", 0},
        {"the hole turned off, inside the target", false, true, {500, 950}, "Target", 1},
        {"the hole turned off, on the mask", false, true, {300, 620}, "Mask", 0},
        {"aimed at nothing, over the target", true, false, {500, 950}, "Mask", 0},
    };
    mask->SetPadding(10);
    for (const Case& c : cases) {
        mask->SetShowHollowOut(c.showHollowOut);
        mask->SetInnerTrans(c.aimed ? target : nullptr);
        targetTaps = 0;
        EXPECT_EQ(HitAt(c.point), c.hit) << c.name;
        Tap(c.point);
        EXPECT_EQ(targetTaps, c.taps) << c.name;
    }
    // A destroyed target leaves a mask that catches everything.
    mask->SetInnerTrans(target);
    // The fixture's own pointer dangles from here on, so the remaining checks must go through the
    // mask. It has to notice by itself that its target is gone.
    Engine::SceneObject::DestroyImmediate(target);
    EXPECT_EQ(HitAt({500, 950}), "Mask");
    EXPECT_EQ(BuiltMesh().vertices.size(), 8u);
}

TEST_F(HollowOutTest, TheHoleShowsWhatLiesBelowAndTheMaskCoversTheRest) {
    auto renderer = Engine::Renderer::CreateOffscreen(540, 960);
    Engine::CanvasRenderer painter(*renderer);
    // The clear colour equals the mask's, but the blue image covers the whole canvas, so black at
    // a tested point can come only from the mask.
    renderer->BeginFrame(Engine::Color::Black());
    painter.DrawAll();
    const auto shot = renderer->Capture();
    // The surface belongs to the captured frame, which is held in a local for as long as the
    // pixels are read.
    const SDL_Surface* s = shot->Surface();
    auto at = [&](Vector2 canvasPoint) {
        const Vector2 p = ScreenOf(canvasPoint);
        const Uint8* px = static_cast<const Uint8*>(s->pixels) + static_cast<int>(p.y) * s->pitch +
                          static_cast<int>(p.x) * 4;
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    EXPECT_EQ(at({500, 950}), (std::array<int, 3>{0, 255, 0})) << "the target through the hole";
    EXPECT_EQ(at({300, 700}), (std::array<int, 3>{0, 0, 0})) << "the mask";
    EXPECT_EQ(at({100, 100}), (std::array<int, 3>{0, 0, 255})) << "beside the mask";
    // A rounded corner: the very corner of the hole is the mask's, a step inside is the target's.
    EXPECT_EQ(at({401, 999}), (std::array<int, 3>{0, 0, 0})) << "the hole's rounded corner";
    // With a radius of 10 the upper left arc is centred on (410, 990). The point (401, 999) lies
    // about 12.7 from it, outside the arc, while (420, 980) is already past the centre.
    EXPECT_EQ(at({420, 980}), (std::array<int, 3>{0, 255, 0})) << "inside the corner's arc";
}

// Needs no scene, so it runs on the plain fixture. Registration has to come first, as the look-ups
// read the registry.
TEST_F(UiFixture, TemplatesCanNameTheHollowOut) {
    KorvFramework::RegisterFrameworkComponents();
    const Engine::ComponentTypeInfo* info = Engine::ComponentRegistry::Instance().Find("UIHollowOutImage");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->baseName, "Graphic");
    // Starts as false, so a true below must have been written by the look-up.
    bool isReference = false;
    EXPECT_NE(
        Engine::ComponentRegistry::Instance().FindField("UIHollowOutImage", "inner_trans", &isReference),
        nullptr);
    EXPECT_TRUE(isReference);
    // Fields of the graphic it is come with it.
    EXPECT_NE(Engine::ComponentRegistry::Instance().FindField("UIHollowOutImage", "color"), nullptr);
}

} // namespace
} // namespace HollowOut
} // namespace FrameworkUiTest
