/*
 * Checks the interface widgets by building small object trees and reading back the resulting
 * transforms, vertices, events or drawn pixels. The layout, switch and dropdown tests run frames
 * on the shared fixture, because their components act when a frame runs. The outline is tested
 * twice: on bare vertex lists with no application, and through an offscreen renderer whose
 * captured image is read pixel by pixel. Components get their fields before the first frame, and
 * the safe-area tests also update the layout before they read sizes.
 */
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/ui/DropdownExtension.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/OutlineEx.h"
#include "framework/ui/SafeAreaComponent.h"
#include "framework/ui/UISwitch.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <array>
#include <cmath>
#include <memory>

#include <SDL.h>

namespace FrameworkUiTest {
namespace {

using Engine::Color;
using Engine::Color32;
using Engine::UIVertex;
using Engine::Vector2;
using KorvFramework::OutlineEx;
using KorvFramework::SafeAreaComponent;
using KorvFramework::Extensions::AnchorPresets;
using KorvFramework::Extensions::PivotPresets;
using KorvFramework::Extensions::RectTransformExtension;

// --- anchor and pivot presets ---------------------------------------------------------------------

TEST_F(UiFixture, AnchorPresetsSetTheirAnchorsAndTheOffsetAsPosition) {
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    };
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::TopRight, {1, 1}, {1, 1}},
        {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
        {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
        {AnchorPresets::BottomCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
        // Only the position: the anchors stay where they were.
        {AnchorPresets::BottomStretch, {0.2f, 0.3f}, {0.4f, 0.6f}},
        {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    Engine::SceneObject* canvas = CreateCanvas();
    for (const Case& c : cases) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Box", canvas);
        Engine::RectTransform& r = o->GetRectTransform();
        // These starting anchors equal no row of the table but BottomStretch, so a preset that did
        // nothing would fail in all the other rows.
        r.SetAnchors({0.2f, 0.3f}, {0.4f, 0.6f});
        // The two offsets differ in size and sign, so swapped axes or a lost sign would show in
        // the position check.
        RectTransformExtension::SetAnchor(r, c.preset, 7, -9);
        EXPECT_EQ(r.AnchorMin(), c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(r.AnchorMax(), c.max) << static_cast<int>(c.preset);
        EXPECT_EQ(r.AnchoredPosition(), (Vector2{7, -9})) << static_cast<int>(c.preset);
    }
}

TEST_F(UiFixture, PivotPresetsAndOffsets) {
    // Listed in the order of the enumerators' values 0 to 8, since the loop casts its index to a
    // preset. Reordering the enumeration means reordering this table.
    const Vector2 pivots[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                              {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};
    Engine::SceneObject* canvas = CreateCanvas();
    Engine::SceneObject* o = Engine::SceneObject::Create("Box", canvas);
    Engine::RectTransform& r = o->GetRectTransform();
    for (int i = 0; i < 9; ++i) {
        RectTransformExtension::SetPivot(r, static_cast<PivotPresets>(i));
        EXPECT_EQ(r.Pivot(), pivots[i]) << i;
    }
    // The four numbers fill the lower corner first and then the upper one: 10 and 20 become
    // OffsetMin, -30 and -40 become OffsetMax, with no change of sign.
    RectTransformExtension::setOffset(r, 10, 20, -30, -40);
    EXPECT_EQ(r.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{-30, -40}));
}

// --- outline effect ---------------------------------------------------------------------------

std::vector<UIVertex> QuadStream(Engine::Rect r) {
    // Unrolls the indexed quad into one vertex for each index. Its two triangles become six
    // vertices in a row, with the shared corners repeated, which is the triangle list that
    // ProcessVertices takes.
    Engine::Mesh mesh;
    mesh.AddQuad(r, Color32{255, 255, 255, 255}, {0, 0, 1, 1});
    std::vector<UIVertex> stream;
    for (const auto index : mesh.indices) {
        stream.push_back(mesh.vertices[static_cast<std::size_t>(index)]);
    }
    return stream;
}

// Dividing by the length of a zero-length edge would leave NaN or infinity in the position or the
// texture coordinates, and this check catches both.
bool Finite(const UIVertex& v) {
    return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) &&
           std::isfinite(v.uv.y);
}

TEST(OutlineExTest, AQuadGrowsByTheWidthAndCarriesTheTextureBoxWidthAndColour) {
    const Color colour{0.25f, 0.5f, 0.75f, 1.0f};
    auto stream = QuadStream({0, 0, 100, 50});
    // With a width of 4 the 100x50 quad grows to span -4 to 104 across and -4 to 54 up. The
    // vertices are changed in place and their number stays at six.
    OutlineEx::ProcessVertices(stream, 4, colour);
    ASSERT_EQ(stream.size(), 6u);
    for (const UIVertex& v : stream) {
        // Every corner moved outwards by the width on both axes.
        EXPECT_TRUE(v.position.x == -4 || v.position.x == 104) << v.position.x;
        EXPECT_TRUE(v.position.y == -4 || v.position.y == 54) << v.position.y;
        // The texture box of the original glyph, the width and the colour ride along.
        EXPECT_EQ(v.uv1, (Engine::Vector4{0, 0, 0, 0}));
        // The box is split over two channels: uv1 holds its lower corner and uv2 its upper corner,
        // here the whole texture from 0,0 to 1,1.
        EXPECT_EQ(v.uv2, (Engine::Vector4{1, 1, 0, 0}));
        EXPECT_EQ(v.normal, (Engine::Vector3{0, 0, 4}));
        // The colour is split too: blue and alpha travel in the last two parts of the tangent, red
        // and green in the first two of uv3. The width sits in the z of the normal. The four
        // colour parts all differ, so a mix-up between them would show.
        EXPECT_EQ(v.tangent, (Engine::Vector4{0, 0, 0.75f, 1.0f}));
        EXPECT_EQ(v.uv3, (Engine::Vector4{0.25f, 0.5f, 0, 0}));
        // The texture keeps its scale: the glyph stays where it was inside the bigger quad.
        const float u = (v.position.x - 0) / 100.0f;
        // Texture v runs against y, hence the 1 minus. The coordinates go past the texture at the
        // new corners: x = -4 gives u = -0.04, and y = 54 gives v = -0.08.
        const float vv = 1 - (v.position.y - 0) / 50.0f;
        EXPECT_NEAR(v.uv.x, u, 1e-5f);
        EXPECT_NEAR(v.uv.y, vv, 1e-5f);
    }
}

TEST(OutlineExTest, ShortListsAndZeroLengthEdgesAreSafe) {
    struct Case {
        const char* name;
        std::vector<UIVertex> vertices;
        bool changes;
    };
    const UIVertex p{{5, 5}, {255, 255, 255, 255}, {0.5f, 0.5f}};
    const UIVertex q{{9, 5}, {255, 255, 255, 255}, {0.7f, 0.5f}};
    // Fewer than three vertices make no triangle and stay as they are. The two degenerate
    // triangles are still processed: their vertices have to move, yet stay finite although an edge
    // length is zero.
    const Case cases[] = {
        {"empty", {}, false},
        {"one vertex", {p}, false},
        {"two vertices", {p, q}, false},
        {"a point (every edge of no length)", {p, p, p}, true},
        {"a line (one edge of no length)", {p, q, q}, true},
    };
    for (const Case& c : cases) {
        auto stream = c.vertices;
        OutlineEx::ProcessVertices(stream, 3, Color::Black());
        ASSERT_EQ(stream.size(), c.vertices.size()) << c.name;
        for (std::size_t i = 0; i < stream.size(); ++i) {
            EXPECT_TRUE(Finite(stream[i])) << c.name;
            // Compared vertex by vertex, so a changing case needs all of its vertices moved and an
            // unchanging case needs none moved.
            EXPECT_EQ(stream[i].position == c.vertices[i].position, !c.changes) << c.name;
        }
    }
    // Through the mesh: fewer than three vertices change nothing, not even the indices.
    Engine::Mesh mesh;
    // A mesh with two vertices and two indices holds no whole triangle, so ModifyMesh has to leave
    // both lists alone instead of rebuilding them.
    mesh.vertices = {p, q};
    mesh.indices = {0, 1};
    OutlineEx effect;
    effect.ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 2u);
    EXPECT_EQ(mesh.vertices[0].position, p.position);
    EXPECT_EQ(mesh.indices, (std::vector<std::int32_t>{0, 1}));
}

class OutlineDrawTest : public UiFixture {
protected:
    // A white "W" on a black canvas with a red outline; returns the red pixels drawn.
    int RedPixels(bool outlined) {
        KorvFramework::RegisterFrameworkComponents();
        Engine::SceneObject* canvas = CreateCanvas();
        Engine::SceneObject* bg = Engine::SceneObject::Create("Bg", canvas);
        // Anchors at the parent's corners with a size delta of zero make the background cover the
        // whole canvas, so the glyph's edges blend into black.
        bg->GetRectTransform().SetAnchors({0, 0}, {1, 1});
        bg->GetRectTransform().SetSizeDelta({0, 0});
        bg->AddComponent<Engine::Image>()->SetColor(Color::Black());
        Engine::SceneObject* label = Engine::SceneObject::Create("Name", canvas);
        label->GetRectTransform().SetSizeDelta({600, 200});
        auto* text = label->AddComponent<Engine::Text>();
        text->SetFontSize(120);
        text->SetAlignment(Engine::TextAnchor::MiddleCenter);
        text->SetText("W");
        if (outlined) {
            auto* outline = label->AddComponent<OutlineEx>();
            outline->SetOutlineColor({1, 0, 0, 1});
            outline->SetOutlineWidth(6);
            // Adding the effect and setting it up must be enough to give the text the outline
            // shader, as no frame has run by this point.
            EXPECT_EQ(text->GetMaterial()->shader, Engine::Shaders::OutlineEx);
            EXPECT_TRUE(
                Engine::HasAllChannels(canvas->GetComponent<Engine::Canvas>()->AdditionalShaderChannels(),
                                       OutlineEx::RequiredChannels));
        }
        // No frame is run in this helper, so what the drawing needs must come from the calls above
        // or from DrawAll itself.
        auto renderer = Engine::Renderer::CreateOffscreen(540, 960);
        Engine::CanvasRenderer painter(*renderer);
        renderer->BeginFrame(Color::Black());
        painter.DrawAll();
        const auto shot = renderer->Capture();
        int red = 0;
        const SDL_Surface* s = shot->Surface();
        for (int y = 0; y < s->h; ++y) {
            // Rows are reached through the pitch, which counts bytes and may be larger than four
            // times the width.
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                const Uint8* px = row + x * 4;
                // Counts strongly red pixels only. White fails on green and blue, black fails on
                // red, and an edge pixel blended down to, say, 120,0,0 is left out.
                red += px[0] > 200 && px[1] < 60 && px[2] < 60 ? 1 : 0;
            }
        }
        return red;
    }
};

TEST_F(OutlineDrawTest, TheRendererDrawsTheOutlineAroundTheGlyph) {
    // Asks for a clear amount of red instead of an exact count, which would hang on the font's
    // shape and the smoothing of its edges.
    EXPECT_GT(RedPixels(true), 200);
}

TEST_F(OutlineDrawTest, TheSameTextWithoutTheEffectHasNoRed) {
    // The counterpart of the test above: white text on black gives only greys, so the red counted
    // there can come only from the outline.
    EXPECT_EQ(RedPixels(false), 0);
}

// --- safe-area fitter -------------------------------------------------------------------------

class SafeAreaTest : public UiFixture {
protected:
    // Builds one screen with a fitter, with red for the top strip and blue for the bottom one. The
    // fields are set before the frame in which the fitter first acts, and the layout is updated
    // afterwards so that the filler sizes can be read at once.
    Engine::SceneObject* Screen(Engine::SceneObject* canvas, float bottomMinHeight = 0) {
        Engine::SceneObject* screen = Engine::SceneObject::Create("Screen", canvas);
        auto* fitter = screen->AddComponent<SafeAreaComponent>();
        fitter->bottomMinHeight = bottomMinHeight;
        fitter->topColor = {1, 0, 0, 1};
        fitter->bottomColor = {0, 0, 1, 1};
        Frame();
        Engine::UISystem::Instance().UpdateLayout();
        return screen;
    }
    static float Height(Engine::SceneObject* screen, const char* filler) {
        Engine::SceneObject* f = screen->Find(filler);
        // A missing filler gives -1, so it can't pass for a filler of height 0, which several
        // tests expect.
        return f != nullptr ? f->GetRectTransform().Size().y : -1;
    }
};

TEST_F(SafeAreaTest, FitsTheSafeAreaAndFillsTheStrips) {
    struct Case {
        const char* name;
        // The order is left, top, right, bottom. In the last case 27 of 540 pixels on the left
        // gives an anchor of 0.05, and 54 on the right gives 1 - 0.1 = 0.9.
        Engine::UISystem::SafeInsets insets; // pixels of the 540x960 screen (2 units a pixel)
        float bottomMinHeight;
        Vector2 anchorMin, anchorMax;
        float top, bottom; // filler heights in units
    };
    // The larger of the bottom inset and the minimum wins. An inset of 24 pixels is 24/960 = 0.025
    // of the height, while a minimum of 120 units is 120/1920 = 0.0625, so the fourth case takes
    // the minimum and its filler is 120 units high. A top inset of 48 pixels leaves 912/960 and a
    // filler of 96 units.
    const Case cases[] = {
        {"no notch", {}, 0, {0, 0}, {1, 1}, 0, 0},
        {"no notch, a bottom minimum", {}, 60, {0, 60.0f / 1920}, {1, 1}, 0, 60},
        {"notch and home bar", {0, 48, 0, 24}, 0, {0, 24.0f / 960}, {1, 912.0f / 960}, 96, 48},
        {"home bar below the minimum", {0, 48, 0, 24}, 120, {0, 120.0f / 1920}, {1, 912.0f / 960}, 96, 120},
        {"side insets", {27, 0, 54, 0}, 0, {0.05f, 0}, {0.9f, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh application, so the canvas and fitter of the case before
        // can't take part. Screen size and insets must be set before Screen, which runs the frame
        // that reads them.
        Engine::Application::ResetForTesting();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        Engine::UISystem::Instance().SetSafeAreaInsets(c.insets);
        Engine::SceneObject* screen = Screen(CreateCanvas(), c.bottomMinHeight);
        const Engine::RectTransform& r = screen->GetRectTransform();
        EXPECT_NEAR(r.AnchorMin().x, c.anchorMin.x, 1e-4) << c.name;
        EXPECT_NEAR(r.AnchorMin().y, c.anchorMin.y, 1e-4) << c.name;
        EXPECT_NEAR(r.AnchorMax().x, c.anchorMax.x, 1e-4) << c.name;
        EXPECT_NEAR(r.AnchorMax().y, c.anchorMax.y, 1e-4) << c.name;
        EXPECT_NEAR(Height(screen, "TopSafe"), c.top, 1e-3) << c.name;
        EXPECT_NEAR(Height(screen, "BottomSafe"), c.bottom, 1e-3) << c.name;
    }
}

TEST_F(SafeAreaTest, ANestedScreenIsNotInsetTwice) {
    Engine::UISystem::Instance().SetSafeAreaInsets({0, 48, 0, 24});
    Engine::SceneObject* outer = Screen(CreateCanvas());
    // The inner fitter starts a frame later than the outer one, whose anchors are already inset.
    // It has to keep the full 0 to 1 range of its parent, or the 48 and 24 pixels would come off a
    // second time.
    Engine::SceneObject* inner = Screen(outer);
    EXPECT_EQ(inner->GetRectTransform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(inner->GetRectTransform().AnchorMax(), (Vector2{1, 1}));
    // The inner fillers must exist with no height: a missing one would read as -1 and fail here.
    EXPECT_NEAR(Height(inner, "TopSafe"), 0, 1e-3);
    EXPECT_NEAR(Height(inner, "BottomSafe"), 0, 1e-3);
}

TEST_F(SafeAreaTest, ANestedScreenMadeInTheSameFrameIsNotInsetTwice) {
    // As a template builds them: both fitters start in one frame, the outer one first.
    Engine::UISystem::Instance().SetSafeAreaInsets({0, 48, 0, 24});
    Engine::SceneObject* outer = Engine::SceneObject::Create("Screen", CreateCanvas());
    outer->AddComponent<SafeAreaComponent>();
    Engine::SceneObject* inner = Engine::SceneObject::Create("Inner", outer);
    inner->AddComponent<SafeAreaComponent>();
    Frame();
    Engine::UISystem::Instance().UpdateLayout();
    // Shows that the outer fitter did apply the 48 pixels in this very frame, so the inner one
    // isn't full size merely because nothing has run yet.
    EXPECT_NEAR(outer->GetRectTransform().AnchorMax().y, 912.0f / 960, 1e-4);
    EXPECT_EQ(inner->GetRectTransform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(inner->GetRectTransform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_NEAR(Height(inner, "TopSafe"), 0, 1e-3);
    EXPECT_NEAR(Height(inner, "BottomSafe"), 0, 1e-3);
}

TEST_F(SafeAreaTest, WithoutACanvasItLogsOnceAndChangesNothing) {
    // The parent is a plain object without a Canvas component, so the fitter finds none above it.
    Engine::SceneObject* loose = Engine::SceneObject::Create("Loose");
    Engine::SceneObject* screen = Engine::SceneObject::Create("Screen", loose);
    screen->AddComponent<SafeAreaComponent>();
    // Three frames tell one warning from a warning in each frame, which would give three.
    Frame(3);
    EXPECT_EQ(screen->Find("TopSafe"), nullptr);
    // Counts warnings of any text, so an unrelated warning from the same frames would fail this
    // test as well.
    EXPECT_EQ(CountLevel(Engine::LogLevel::Warning), 1u);
}

TEST_F(SafeAreaTest, TheFillersAreDrawnOverTheUnsafeStrips) {
    Engine::UISystem::Instance().SetSafeAreaInsets({0, 48, 0, 24});
    Screen(CreateCanvas());
    auto renderer = Engine::Renderer::CreateOffscreen(540, 960);
    Engine::CanvasRenderer painter(*renderer);
    renderer->BeginFrame(Color::Black());
    painter.DrawAll();
    const auto shot = renderer->Capture();
    const SDL_Surface* s = shot->Surface();
    // Reads red, green and blue at a pixel, with y counted down from the top of the image.
    auto at = [&](int x, int y) {
        const Uint8* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    // The top strip covers rows 0 to 47 and the bottom strip rows 936 to 959, so 10 and 950 lie
    // inside the strips while 60 and 930 lie between them. The safe area shows the black clear
    // colour, as the screen itself draws nothing.
    EXPECT_EQ(at(270, 10), (std::array<int, 3>{255, 0, 0}));  // the notch strip, 48 px
    EXPECT_EQ(at(270, 60), (std::array<int, 3>{0, 0, 0}));    // the safe area
    EXPECT_EQ(at(270, 950), (std::array<int, 3>{0, 0, 255})); // the home bar strip, 24 px
    EXPECT_EQ(at(270, 930), (std::array<int, 3>{0, 0, 0}));
}

// --- switch -----------------------------------------------------------------------------------

class SwitchTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because its reset of the application would otherwise hit
        // the objects made below.
        UiFixture::SetUp();
        Engine::SceneObject* canvas = CreateCanvas();
        Engine::SceneObject* bg = Engine::SceneObject::Create("Switch", canvas);
        bg->GetRectTransform().SetSizeDelta({180, 96});
        background = bg->AddComponent<Engine::Image>();
        auto* button = bg->AddComponent<Engine::Button>();
        Engine::SceneObject* dot = Engine::SceneObject::Create("Dot", bg);
        dot->GetRectTransform().SetSizeDelta({90, 90});
        sw = bg->AddComponent<KorvFramework::UISwitch>();
        // The switch gets its images, button and callback before the first frame runs, so that
        // frame can already draw the off state that the first test expects at the start.
        sw->backgroundImage = background;
        sw->dotImage = dot->AddComponent<Engine::Image>();
        sw->button = button;
        sw->OnValueChanged = [this](bool on) { reported.push_back(on); };
        Frame();
    }
    void ExpectDrawn(bool on, const char* when) const {
        // Anchor and pivot move together to the left or right edge, which keeps the dot inside the
        // background. The margin of 3 points inwards, so its sign turns with the side: 3 when off,
        // -3 when on.
        const Engine::RectTransform& dot = sw->dotImage->GetRectTransform();
        EXPECT_EQ(background->GetColor(), on ? sw->activeColor : sw->deActiveColor) << when;
        EXPECT_EQ(dot.AnchorMin(), (Vector2{on ? 1.0f : 0.0f, 0.5f})) << when;
        EXPECT_EQ(dot.Pivot(), (Vector2{on ? 1.0f : 0.0f, 0.5f})) << when;
        EXPECT_EQ(dot.AnchoredPosition().x, on ? -3.0f : 3.0f) << when;
    }

    Engine::Image* background = nullptr;
    KorvFramework::UISwitch* sw = nullptr;
    std::vector<bool> reported;
};

TEST_F(SwitchTest, SettingTheStateRedrawsAtOnceAndReportsNothing) {
    ExpectDrawn(false, "at start");
    // No frame runs between setting the state and checking it, so colour and dot must both change
    // inside the call. That is the difference from a tap, which slides.
    sw->setIsOn(true);
    ExpectDrawn(true, "set on");
    sw->setIsOn(false);
    ExpectDrawn(false, "set off");
    // Only a tap is reported, so code that sets the state itself doesn't get its own change back.
    EXPECT_TRUE(reported.empty());
    sw->setInteractable(false);
    EXPECT_FALSE(sw->interactable());
}

TEST_F(SwitchTest, ATapFlipsSlidesAndReports) {
    sw->button->Press();
    // The new state and the report come at once with the press, before any frame; only the drawing
    // takes time to follow.
    EXPECT_EQ(reported, (std::vector<bool>{true}));
    EXPECT_TRUE(sw->isOn());
    // Half-way the dot is between its ends, the colour on its way.
    Frame(9);
    const float midway = sw->dotImage->GetRectTransform().LocalPosition().x;
    // Nine frames stop inside the slide, and twenty more carry it past its end.
    Frame(20);
    ExpectDrawn(true, "after the slide");
    const float end = sw->dotImage->GetRectTransform().LocalPosition().x;
    // Both ends have mirrored anchors, pivots and margins, so the off position is the on position
    // with its sign turned. The strict comparisons below then hold whichever end is the larger.
    const float start = -end;
    EXPECT_GT(midway, std::min(start, end));
    EXPECT_LT(midway, std::max(start, end));
}

// --- dropdown arrow ---------------------------------------------------------------------------

TEST_F(UiFixture, TheDropdownArrowTurnsWhileTheListIsOpenWhateverTheChildren) {
    Engine::SceneObject* canvas = CreateCanvas();
    Engine::SceneObject* object = Engine::SceneObject::Create("Dropdown", canvas);
    object->GetRectTransform().SetSizeDelta({600, 120});
    object->AddComponent<Engine::Image>();
    Engine::SceneObject* arrow = Engine::SceneObject::Create("Arrow", object);
    Engine::SceneObject::Create("Label", object);
    Engine::SceneObject* templ = Engine::SceneObject::Create("Template", object);
    // The template sits among the children all the time. It is switched off, and its mere presence
    // must not count as an open list.
    templ->SetActive(false);
    auto* dropdown = object->AddComponent<Engine::Dropdown>();
    dropdown->SetTemplate(templ);
    dropdown->AddOptions({"a", "b"});
    auto* extension = object->AddComponent<KorvFramework::DropdownExtension>();
    // A fourth child that is no list: counting children would take it for an open list.
    Engine::SceneObject::Create("Badge", object);
    Frame(2);
    EXPECT_FALSE(extension->ShowDropdownList());
    EXPECT_EQ(arrow->GetRectTransform().LocalRotation(), 0.0f);
    dropdown->Show();
    Frame();
    EXPECT_TRUE(extension->ShowDropdownList());
    // One frame after opening, the arrow must already stand at exactly 180, so a gradual turn
    // would fail here.
    EXPECT_EQ(arrow->GetRectTransform().LocalRotation(), 180.0f);
    dropdown->Hide();
    // Closing gets two frames before the check, where opening got one.
    Frame(2);
    EXPECT_FALSE(extension->ShowDropdownList());
    EXPECT_EQ(arrow->GetRectTransform().LocalRotation(), 0.0f);
}

} // namespace
} // namespace FrameworkUiTest
