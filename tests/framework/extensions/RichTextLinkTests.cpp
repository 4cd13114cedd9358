#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/extensions/RichTextExtension.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace RichTextLinkTests {

using namespace KorvFramework::Extensions;

namespace {

// A 540x960 screen showing the 1080x1920 reference layout: one screen pixel is two canvas units.
class RichTextLinks : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        Engine::UISystem::Instance().SetScreenSize({540, 960});
        canvasObject = Engine::SceneObject::Create("Canvas");
        canvasObject->AddComponent<Engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        canvas = canvasObject->AddComponent<Engine::Canvas>();

        // A panel 100 units in from the lower-left corner holding the text 50 units further in.
        panel = Engine::SceneObject::Create("Panel", canvasObject);
        Place(*panel, {100, 100}, {900, 600});
        Engine::SceneObject* label = Engine::SceneObject::Create("Label", panel);
        Place(*label, {50, 50}, {800, 200});
        text = label->AddComponent<Engine::Text>();
        text->SetFontSize(40);
        text->SetWrap(false);
        text->SetRichText(true);
        text->SetText(R"(Accept <link="terms">the terms</link> here)");
        Engine::UISystem::Instance().UpdateLayout();
    }
    void TearDown() override { Engine::Application::ResetForTesting(); }

    static void Place(Engine::SceneObject& o, Engine::Vector2 at, Engine::Vector2 size) {
        auto& rect = o.GetRectTransform();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
    }

    // A point of the text's own space on the screen: canvas units halved, y from the top.
    Engine::Vector2 ScreenOf(Engine::Vector2 local) const {
        const Engine::Vector2 world = text->GetRectTransform().LocalToWorld().Apply(local);
        return {world.x * 0.5f, 960 - world.y * 0.5f};
    }

    Engine::Rect LinkRect() const { return text->LinkRects().at(0).rect; }

    Engine::SceneObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::Text* text = nullptr;
};

TEST_F(RichTextLinks, PointerOnTheLinkGivesItsIdentifierElsewhereNone) {
    for (Engine::Vector2 panelScale : {Engine::Vector2{1, 1}, Engine::Vector2{2, 0.5f}}) {
        SCOPED_TRACE(panelScale.x);
        panel->GetRectTransform().SetLocalScale(panelScale);
        Engine::UISystem::Instance().UpdateLayout();
        ASSERT_EQ(text->LinkRects().size(), 1u);
        const Engine::Rect link = LinkRect();
        const Engine::Rect local = text->GetRectTransform().LocalRect();
        struct Probe {
            const char* what;
            Engine::Vector2 local;
            std::optional<std::string> expected;
        };
        const Probe probes[] = {
            {"link centre", link.Center(), "terms"},
            {"just inside the link's left end", {link.x + 1, link.Center().y}, "terms"},
            {"just inside its right end", {link.x + link.width - 1, link.Center().y}, "terms"},
            {"plain word before it", {link.x - 20, link.Center().y}, std::nullopt},
            {"plain word after it", {link.x + link.width + 20, link.Center().y}, std::nullopt},
            {"above the line", {link.Center().x, link.y + link.height + 4}, std::nullopt},
            {"empty part of the text", {local.x + local.width - 4, local.y + 4}, std::nullopt},
            {"outside the text", {local.x - 200, link.Center().y}, std::nullopt},
        };
        for (const Probe& p : probes) {
            EXPECT_EQ(RichTextExtension::GetLink(*text, ScreenOf(p.local)), p.expected) << p.what;
            EXPECT_EQ(RichTextExtension::GetLink(*text, ScreenOf(p.local), canvas), p.expected) << p.what;
        }
    }
}

TEST_F(RichTextLinks, TheCanvasScaleMapsPixelsToUnits) {
    // Read as canvas units, the link's screen position lies elsewhere: it must go through the scale.
    const Engine::Vector2 world = text->GetRectTransform().LocalToWorld().Apply(LinkRect().Center());
    EXPECT_EQ(RichTextExtension::GetLink(*text, {world.x, 960 - world.y}), std::nullopt);
    EXPECT_EQ(RichTextExtension::GetLink(*text, {world.x * 0.5f, 960 - world.y * 0.5f}), "terms");

    // On a screen twice as large, the same link sits at twice the pixels.
    Engine::UISystem::Instance().SetScreenSize({1080, 1920});
    Engine::UISystem::Instance().UpdateLayout();
    const Engine::Vector2 bigWorld = text->GetRectTransform().LocalToWorld().Apply(LinkRect().Center());
    EXPECT_EQ(RichTextExtension::GetLink(*text, {bigWorld.x, 1920 - bigWorld.y}), "terms");
}

TEST_F(RichTextLinks, NoCanvasOrNoAreaMeansNoLink) {
    // The link starts at the text's lower-left corner, its own origin.
    text->SetAlignment(Engine::TextAnchor::LowerLeft);
    text->SetText(R"(<link="terms">the terms</link> here)");
    const Engine::Vector2 onLink = ScreenOf(LinkRect().Center());
    const Engine::Vector2 corner = ScreenOf({1, 1});
    ASSERT_EQ(RichTextExtension::GetLink(*text, corner), "terms");
    // A text scaled to nothing covers no point, not even the one it collapses to.
    text->GetRectTransform().SetLocalScale({0, 0});
    Engine::UISystem::Instance().UpdateLayout();
    EXPECT_EQ(RichTextExtension::GetLink(*text, onLink), std::nullopt);
    EXPECT_EQ(RichTextExtension::GetLink(*text, corner), std::nullopt);

    auto* loose = Engine::SceneObject::Create("Loose")->AddComponent<Engine::Text>();
    loose->SetRichText(true);
    loose->SetText(R"(<link="x">x</link>)");
    EXPECT_EQ(RichTextExtension::GetLink(*loose, {0, 0}), std::nullopt);

    // Without rich text the tags are words, not links.
    text->GetRectTransform().SetLocalScale({1, 1});
    text->SetRichText(false);
    Engine::UISystem::Instance().UpdateLayout();
    EXPECT_EQ(RichTextExtension::GetLink(*text, onLink), std::nullopt);
}

} // namespace

} // namespace RichTextLinkTests
