#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalGradient.h"
#include "framework/extensions/RectTransformExtension.h"
#include "framework/extensions/RichTextExtension.h"
#include "framework/extensions/SceneObjectExtension.h"
#include "framework/extensions/TextExtension.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace LayoutExtensionTests {

using namespace KorvFramework::Extensions;

namespace {

class LayoutExtensions : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) {
                _errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Application::ResetForTesting();
    }
    static Engine::SceneObject* CreateCanvas(const std::string& name, Engine::Vector2 reference) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->AddComponent<Engine::Canvas>();
        object->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution(reference);
        return object;
    }

    std::vector<std::string> _errors;
};

// The element's distance from each of its parent's edges, inwards positive.
struct Insets {
    float left, top, right, bottom, width, height;
};

Insets InsetsOf(const Engine::RectTransform& element) {
    const Engine::Rect parent = element.Parent()->WorldRect();
    const Engine::Rect rect = element.WorldRect();
    return {rect.x - parent.x,
            parent.Max().y - rect.Max().y,
            parent.Max().x - rect.Max().x,
            rect.y - parent.y,
            rect.width,
            rect.height};
}

struct Preset {
    const char* name;
    Engine::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

const Preset kPresets[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {200, 100}},
    {"bottom left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {200, 100}},
    {"top right, odd pivot", {1, 1}, {1, 1}, {0.8f, 0.1f}, {-40, -60}, {200, 100}},
    {"stretch both", {0, 0}, {1, 1}, {0.2f, 0.7f}, {10, 10}, {-60, -80}},
    {"stretch across, bottom pivot", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 40}, {-100, 150}},
};

} // namespace

TEST_F(LayoutExtensions, InsetHelpersPlaceEdgesWhateverTheAnchors) {
    struct Op {
        const char* name;
        std::function<void(Engine::RectTransform&)> apply;
        std::function<void(const Insets& before, const Insets& after)> check;
    };
    const auto near = [](float a, float b, const char* what) { EXPECT_NEAR(a, b, 1e-3f) << what; };
    const Op ops[] = {
        {"SetLeft", [](auto& r) { RectTransformExtension::SetLeft(r, 10); },
         [&](const Insets& b, const Insets& a) {
             near(a.left, 10, "left");
             near(a.width, b.width, "width kept");
             near(a.top, b.top, "vertical untouched");
         }},
        {"SetRight", [](auto& r) { RectTransformExtension::SetRight(r, 15); },
         [&](const Insets& b, const Insets& a) {
             near(a.right, 15, "right");
             near(a.width, b.width, "width kept");
             near(a.bottom, b.bottom, "vertical untouched");
         }},
        {"SetTop", [](auto& r) { RectTransformExtension::SetTop(r, 25); },
         [&](const Insets& b, const Insets& a) {
             near(a.top, 25, "top");
             near(a.height, b.height, "height kept");
             near(a.left, b.left, "horizontal untouched");
         }},
        {"SetBottom", [](auto& r) { RectTransformExtension::SetBottom(r, 35); },
         [&](const Insets& b, const Insets& a) {
             near(a.bottom, 35, "bottom");
             near(a.height, b.height, "height kept");
             near(a.right, b.right, "horizontal untouched");
         }},
        {"SetLTRB", [](auto& r) { RectTransformExtension::SetLTRB(r, 10, 20, 30, 40); },
         [&](const Insets&, const Insets& a) {
             near(a.left, 10, "left");
             near(a.top, 20, "top");
             near(a.right, 30, "right");
             near(a.bottom, 40, "bottom");
         }},
        {"SetPaddingAll", [](auto& r) { RectTransformExtension::SetPaddingAll(r, 12); },
         [&](const Insets&, const Insets& a) {
             for (float inset : {a.left, a.top, a.right, a.bottom}) {
                 near(inset, 12, "inset");
             }
             near(a.width, 1000 - 24, "width");
         }},
    };
    Engine::SceneObject* parent = Engine::SceneObject::Create("Parent");
    parent->GetRectTransform().SetSizeDelta({1000, 800});
    parent->GetRectTransform().SetAnchoredPosition({123, 45});
    for (const Preset& p : kPresets) {
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(p.name) + " / " + op.name);
            Engine::RectTransform& rect = Engine::SceneObject::Create("Element", parent)->GetRectTransform();
            rect.SetAnchors(p.anchorMin, p.anchorMax);
            rect.SetPivot(p.pivot);
            rect.SetAnchoredPosition(p.anchoredPosition);
            rect.SetSizeDelta(p.sizeDelta);
            const Insets before = InsetsOf(rect);
            op.apply(rect);
            op.check(before, InsetsOf(rect));
            EXPECT_EQ(rect.AnchorMin(), p.anchorMin) << "anchors are kept";
            EXPECT_EQ(rect.Pivot(), p.pivot) << "the pivot is kept";
            Engine::SceneObject::DestroyImmediate(&rect.GetSceneObject());
        }
    }
}

TEST_F(LayoutExtensions, ScreenSpaceRectangleFollowsTheCanvasScaleWithOptionalTruncation) {
    Engine::UISystem::Instance().SetScreenSize({540, 960});
    Engine::SceneObject* canvas = CreateCanvas("Canvas", {1080, 1920});
    Engine::RectTransform& rect = Engine::SceneObject::Create("Box", canvas)->GetRectTransform();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({100, 200});
    rect.SetSizeDelta({301, 151});
    Engine::UISystem::Instance().UpdateLayout();

    // Canvas x 100..401, y 200..351 at half scale; screen y runs down from 960.
    const auto exact = RectTransformExtension::RectTransformToScreenSpace(rect);
    ASSERT_TRUE(exact.has_value());
    EXPECT_EQ(*exact, (Engine::Rect{50, 784.5f, 150.5f, 75.5f}));
    const auto cut = RectTransformExtension::RectTransformToScreenSpace(rect, true);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(*cut, (Engine::Rect{50, 784, 150, 76}));

    Engine::SceneObject* loose = Engine::SceneObject::Create("Loose");
    EXPECT_FALSE(RectTransformExtension::RectTransformToScreenSpace(loose->GetRectTransform()).has_value());
}

TEST_F(LayoutExtensions, RateIsTheLargerReferenceToScreenRatio) {
    const struct {
        Engine::Vector2 screen;
        Engine::Vector2 reference;
        float rate;
    } cases[] = {
        {{540, 960}, {1080, 1920}, 2},     {{1080, 1920}, {1080, 1920}, 1},
        {{1200, 1920}, {1080, 1920}, 1},   {{1080, 2400}, {1080, 1920}, 1},
        {{720, 1280}, {1080, 1920}, 1.5f}, {{1080, 1080}, {1080, 1920}, 1920.0f / 1080},
    };
    Engine::SceneObject* canvas = CreateCanvas("Canvas", {1080, 1920});
    Engine::SceneObject* element = Engine::SceneObject::Create("Element", canvas);
    for (const auto& c : cases) {
        Engine::UISystem::Instance().SetScreenSize(c.screen);
        canvas->GetComponent<Engine::CanvasScaler>()->SetReferenceResolution(c.reference);
        EXPECT_FLOAT_EQ(SceneObjectExtension::GetRate(element), c.rate) << c.screen.x << "x" << c.screen.y;
        const Engine::Vector2 real = SceneObjectExtension::GetRealScreenSize(element);
        EXPECT_FLOAT_EQ(real.x, c.screen.x * c.rate);
        EXPECT_FLOAT_EQ(real.y, c.screen.y * c.rate);
    }
}

TEST_F(LayoutExtensions, RateLooksForTheOwnCanvasThenTheNamedOneThenCanvas) {
    Engine::UISystem::Instance().SetScreenSize({540, 960});
    Engine::SceneObject* loose = Engine::SceneObject::Create("Loose");
    EXPECT_EQ(SceneObjectExtension::GetRate(loose, "Popup"), 0);
    EXPECT_EQ(SceneObjectExtension::GetRate(nullptr), 0);
    EXPECT_EQ(std::count(_errors.begin(), _errors.end(), "Canvas is null"), 2);

    CreateCanvas("Canvas", {1080, 1920});                        // rate 2
    CreateCanvas("Popup", {1620, 1920});                         // rate 3
    Engine::SceneObject* own = CreateCanvas("Main", {540, 960}); // rate 1
    Engine::SceneObject* inside = Engine::SceneObject::Create("Inside", own);
    EXPECT_FLOAT_EQ(SceneObjectExtension::GetRate(inside, "Popup"), 1);
    EXPECT_FLOAT_EQ(SceneObjectExtension::GetRate(loose, "Popup"), 3);
    EXPECT_FLOAT_EQ(SceneObjectExtension::GetRate(loose, "Nowhere"), 2);
    EXPECT_FLOAT_EQ(SceneObjectExtension::GetRate(loose), 2);
}

TEST_F(LayoutExtensions, FindActiveSkipsInactiveObjects) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Root");
    Engine::SceneObject* hidden =
        Engine::SceneObject::Create("Target", Engine::SceneObject::Create("Off", root));
    hidden->Parent()->SetActive(false);
    EXPECT_EQ(SceneObjectExtension::FindActive("Target"), nullptr);
    Engine::SceneObject* shown = Engine::SceneObject::Create("Target", root);
    EXPECT_EQ(SceneObjectExtension::FindActive("Target"), shown);
    Engine::SceneObject::DontDestroyOnLoad(Engine::SceneObject::Create("Kept"));
    EXPECT_NE(SceneObjectExtension::FindActive("Kept"), nullptr);
}

TEST_F(LayoutExtensions, WidthByContentAddsGlyphAdvancesAtTheTextsSize) {
    const auto width = [](const std::string& content, int size) {
        auto* text = Engine::SceneObject::Create("Text")->AddComponent<Engine::Text>();
        text->SetText(content);
        text->SetFontSize(size);
        return TextExtension::GetWidthByContent(*text);
    };
    EXPECT_EQ(width("", 44), 0);
    const float a = width("a", 44), b = width("b", 44), cat = width("猫", 44);
    EXPECT_GT(a, 0);
    EXPECT_GT(cat, a) << "a Chinese glyph is wider than a Latin one";
    EXPECT_FLOAT_EQ(width("ab", 44), a + b);
    EXPECT_FLOAT_EQ(width("猫猫猫", 44), 3 * cat);
    EXPECT_NEAR(width("Hello 猫", 88), 2 * width("Hello 猫", 44), 4);
}

TEST_F(LayoutExtensions, GradientRunsFromTheStartColourAtTheTopToTheEndAtTheBottom) {
    Engine::UISystem::Instance().SetScreenSize({1080, 1920});
    Engine::SceneObject* canvas = CreateCanvas("Canvas", {1080, 1920});
    auto* text = Engine::SceneObject::Create("Title", canvas)->AddComponent<Engine::Text>();
    text->SetText("Gold");
    text->SetColor({1, 0, 0, 1});
    const Engine::Color start{1, 0.827f, 0.302f, 1}, end{0.96f, 0.57f, 0.14f, 1};
    RichTextExtension::SetGradient(*text, start, end);
    RichTextExtension::SetGradient(*text, start, end); // a second call reuses the gradient
    EXPECT_EQ(text->GetColor(), Engine::Color::White());
    EXPECT_EQ(text->GetSceneObject()->GetComponents<Engine::VerticalGradient>().size(), 1u);
    Engine::UISystem::Instance().UpdateLayout();

    const Engine::Mesh& mesh = text->GetMesh(1);
    ASSERT_FALSE(mesh.vertices.empty());
    const auto [low, high] =
        std::minmax_element(mesh.vertices.begin(), mesh.vertices.end(),
                            [](const auto& x, const auto& y) { return x.position.y < y.position.y; });
    EXPECT_EQ(high->color, Engine::Color32::FromColor(start));
    EXPECT_EQ(low->color, Engine::Color32::FromColor(end));
}

} // namespace LayoutExtensionTests
