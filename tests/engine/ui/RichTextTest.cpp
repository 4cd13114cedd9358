/*
 * Tests rich text from markup to pixels: parsing tags into plain text, style runs and links, then
 * placing link rectangles, hit-testing them and drawing the result. The parser tests need no scene
 * and work on byte offsets into the plain text. The layout tests build labels on the fixture's
 * canvas, whose scale of 0.5 separates canvas units from font pixels, and derive the expected
 * positions from font measurements instead of fixed numbers. Most position checks therefore allow
 * a small tolerance for whole-pixel rounding. Tests that loop over cases destroy each label before
 * making the next.
 */
#include "engine/render/CanvasRenderer.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace EngineTest::RichTextTests {

using namespace Engine;

namespace {

// --- markup -------------------------------------------------------------------------------------

struct LinkSpan {
    std::string id;
    // Half-open byte range in the plain text, not in the source and not in characters: the three
    // Chinese characters of the utf-8 case take three bytes each, giving 0 to 9.
    std::size_t begin, end;
    // Lets EXPECT_EQ compare whole vectors of spans, order included.
    friend bool operator==(const LinkSpan&, const LinkSpan&) = default;
};

struct ParseCase {
    const char* what;
    const char* source;
    const char* plain;
    bool hasTags;
    std::vector<LinkSpan> links;
};

// Keeps just the id and range of each link, in the parser's order. The cases expect the order of
// the opening tags, so an outer link comes before the one nested in it.
std::vector<LinkSpan> LinksOf(const TextMarkup& m) {
    std::vector<LinkSpan> out;
    for (const auto& l : m.links) {
        out.push_back({l.id, l.begin, l.end});
    }
    return out;
}

TEST(TextMarkupTest, KnownPairedTagsAreMarkupEverythingElseIsDrawnAsWritten) {
    // A tag without a valid partner stays in the plain text and counts in the offsets. In the
    // crossed case the link pair is taken and the bold tags remain as text, so the plain text is
    // "<b>y</b>" and the link covers bytes 3 to 8: the y and the literal closer.
    const ParseCase cases[] = {
        {"link",
         R"(Read <link="terms">the terms</link> now)",
         "Read the terms now",
         true,
         {{"terms", 5, 14}}},
        {"two links", R"(<link="a">x</link>-<link="b">y</link>)", "x-y", true, {{"a", 0, 1}, {"b", 2, 3}}},
        {"nested links", R"(<link="a">x<link="b">y</link>z</link>)", "xyz", true, {{"a", 0, 3}, {"b", 1, 2}}},
        {"link around styles",
         R"(<link="a"><b>x</b><color=#FF0000>y</color></link>)",
         "xy",
         true,
         {{"a", 0, 2}}},
        {"utf-8 id and text", R"(<link="商店">去商店</link>)", "去商店", true, {{"商店", 0, 9}}},
        {"empty link", R"(a<link="a"></link>b)", "ab", true, {{"a", 1, 1}}},
        {"unknown tag", "<i>hi</i>", "<i>hi</i>", false, {}},
        {"unterminated link", R"(<link="a">open)", R"(<link="a">open)", false, {}},
        {"stray closer", "a</link></b>", "a</link></b>", false, {}},
        {"crossed tags", R"(<b><link="x">y</b></link>)", "<b>y</b>", true, {{"x", 3, 8}}},
        {"unquoted id", "<link=a>x</link>", "<link=a>x</link>", false, {}},
        {"empty id", R"(<link="">x</link>)", R"(<link="">x</link>)", false, {}},
        {"quote inside id", R"(<link="a"b">x</link>)", R"(<link="a"b">x</link>)", false, {}},
        {"short colour", "<color=#12345>x</color>", "<color=#12345>x</color>", false, {}},
        {"bad hex digit", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", false, {}},
        {"upper-case tag", "<B>x</B>", "<B>x</B>", false, {}},
        {"lone brackets", "1 < 2 > 0 <b>x</b>", "1 < 2 > 0 x", true, {}},
        {"bracket before a tag", "<<b>x</b>>", "<x>", true, {}},
        {"no closing bracket", "<b>x</b", "<b>x</b", false, {}},
        {"stacked brackets", "<<<b>>>", "<<<b>>>", false, {}},
        {"brackets around a pair", "<<<b>x</b>>><", "<<x>><", true, {}},
        {"empty", "", "", false, {}},
    };
    for (const ParseCase& c : cases) {
        const TextMarkup m = TextMarkup::Parse(c.source);
        EXPECT_EQ(m.plain, c.plain) << c.what;
        EXPECT_EQ(m.hasTags, c.hasTags) << c.what;
        EXPECT_EQ(LinksOf(m), c.links) << c.what;
        // Runs cover the drawn text in order, without gaps.
        std::size_t at = 0;
        // Each run must start where the last one ended and hold at least one byte. An empty link
        // therefore gets an entry among the links but no run, and an empty source has no runs at
        // all.
        for (const auto& run : m.runs) {
            EXPECT_EQ(run.begin, at) << c.what;
            EXPECT_LT(run.begin, run.end) << c.what;
            at = run.end;
        }
        EXPECT_EQ(at, m.plain.size()) << c.what;
    }
}

// The style of the run holding byte `at`.
const TextMarkup::Run& RunAt(const TextMarkup& m, std::size_t at) {
    // The end is exclusive, so a byte on the border of two runs belongs to the later one. The
    // returned reference points into m, which must outlive it.
    for (const auto& run : m.runs) {
        if (at >= run.begin && at < run.end) {
            return run;
        }
    }
    // Reached when the offset is at or past the end of the text, or in a gap. Throwing makes the
    // test fail, as there is no run to refer to.
    throw std::out_of_range("no run");
}

TEST(TextMarkupTest, StylesFollowTheInnermostTag) {
    const TextMarkup m = TextMarkup::Parse(
        R"(a<color=#FF000080>b<color=#00FF00>c<b>d</b></color>e</color><link="x">f<link="y">g</link></link>h)");
    // Each letter is one byte, so the index passed to RunAt below is the letter's place in this
    // string. The assertion stops the test if that no longer holds.
    ASSERT_EQ(m.plain, "abcdefgh");
    // Eight hex digits carry alpha last, 80 being 128 of 255; six digits mean fully opaque.
    const Color red{1, 0, 0, 128 / 255.0f}, green{0, 1, 0, 1};
    EXPECT_FALSE(RunAt(m, 0).color.has_value());
    EXPECT_EQ(RunAt(m, 1).color, red);
    EXPECT_EQ(RunAt(m, 2).color, green);
    EXPECT_FALSE(RunAt(m, 2).bold);
    // The bold tag adds to the enclosing style and does not reset the colour.
    EXPECT_EQ(RunAt(m, 3).color, green);
    EXPECT_TRUE(RunAt(m, 3).bold);
    // Closing the inner colour brings back the outer one, not the default.
    EXPECT_EQ(RunAt(m, 4).color, red);
    // The run stores an index into the markup's links: 0 for the outer link, 1 for the nested one
    // and -1 outside both.
    EXPECT_EQ(RunAt(m, 5).link, 0);
    EXPECT_EQ(RunAt(m, 6).link, 1);
    EXPECT_EQ(RunAt(m, 7).link, -1);
    EXPECT_FALSE(RunAt(m, 7).color.has_value());
}

// --- layout -------------------------------------------------------------------------------------

constexpr float kScale = 0.5f; // the fixture's canvas scale
constexpr int kFontSize = 40;  // 20 pixels on that canvas

class RichTextTest : public UiFixture {
protected:
    // Places a label at r, in canvas units, and runs the layout once everything is set, so its
    // rectangle is settled when the test reads it. The scene object owns the component; the
    // returned pointer is valid until that object is destroyed.
    Text* MakeText(const std::string& content, Rect r, TextAnchor alignment, bool wrap = false) {
        SceneObject* o = Box("Label", canvasObject, r, false);
        auto* text = o->AddComponent<Text>();
        text->SetFontSize(kFontSize);
        text->SetRichText(true);
        text->SetWrap(wrap);
        text->SetAlignment(alignment);
        text->SetText(content);
        UISystem::Instance().UpdateLayout();
        return text;
    }

    // Pixel width of a string at the texts' size, as the layout measures one run.
    static float Px(const std::string& s, bool bold = false) {
        // Uses the size in real pixels, 40 * 0.5 = 20, because whole-pixel glyph advances at 20
        // need not be half of those at 40.
        TTF_Font* font =
            FontLibrary::Get(FontLibrary::DefaultPath(), static_cast<int>(kFontSize * kScale), 0, bold);
        int w = 0;
        TTF_SizeUTF8(font, s.c_str(), &w, nullptr);
        return static_cast<float>(w);
    }
    // In canvas units.
    static float Units(const std::string& s) { return Px(s) / kScale; }

    // Draws all canvases through the given renderer and reads the picture back. What appears
    // depends on the whole scene, so labels left from an earlier pass would show too.
    std::shared_ptr<Texture> Frame(Renderer& renderer) {
        CanvasRenderer canvases(renderer);
        renderer.BeginFrame(Color::Black());
        canvases.DrawAll();
        renderer.Present();
        return renderer.Capture();
    }
};

// Whole pixels at the canvas scale, plus rounding of the block position.
constexpr float kTolerance = 2.5f;

struct AlignCase {
    TextAnchor alignment;
    int outlineWidth;
};

TEST_F(RichTextTest, LinkRectangleFollowsTheAlignment) {
    const Rect box{100, 200, 800, 300};
    const AlignCase cases[] = {{TextAnchor::UpperLeft, 0},    {TextAnchor::UpperCenter, 0},
                               {TextAnchor::UpperRight, 0},   {TextAnchor::MiddleLeft, 0},
                               {TextAnchor::MiddleCenter, 0}, {TextAnchor::LowerRight, 0},
                               {TextAnchor::UpperLeft, 4},    {TextAnchor::LowerRight, 4}};
    for (const AlignCase& c : cases) {
        // Packs both values into one number for the failure message; the last digit is the outline
        // width, which works while widths stay below 10.
        SCOPED_TRACE(static_cast<int>(c.alignment) * 10 + c.outlineWidth);
        Text* text = MakeText(R"(Go <link="here">here</link>)", box, c.alignment);
        // No layout update follows, so LinkRects itself has to take the new outline into account.
        // A width of 4 exceeds the tolerance of 2.5, so a stale result would fail.
        text->SetOutlineWidth(c.outlineWidth);
        const auto& rects = text->LinkRects();
        ASSERT_EQ(rects.size(), 1u);
        const Rect link = rects[0].rect;
        const Rect local = text->GetRectTransform().LocalRect();
        const float outline = c.outlineWidth; // units: outlineWidth is in interface units
        // The two runs are measured apart and added, because they are laid out as separate runs;
        // measuring "Go here" in one piece could differ by kerning.
        const float lineWidth = Units("Go ") + Units("here");
        EXPECT_NEAR(link.width, Units("here"), kTolerance);
        const float hx = HorizontalFraction(c.alignment);
        if (hx == 0) {
            EXPECT_NEAR(link.x - local.x, outline + Units("Go "), kTolerance);
        } else if (hx == 1) {
            // The link is the last run on the line, so its right edge is the line's right edge and
            // only the outline separates it from the box.
            EXPECT_NEAR(local.x + local.width - (link.x + link.width), outline, kTolerance);
        } else {
            // The line is centred as a whole, not the link: half the free width comes first, then
            // the plain "Go ".
            EXPECT_NEAR(link.x - local.x, (local.width - lineWidth) / 2 + Units("Go "), kTolerance);
        }
        const float vy = VerticalFraction(c.alignment);
        if (vy == 0) {
            // A fraction of 0 is the top, and y grows upwards, so the gap is measured between the
            // two upper edges.
            EXPECT_NEAR(local.y + local.height - (link.y + link.height), outline, kTolerance);
        } else if (vy == 1) {
            EXPECT_NEAR(link.y - local.y, outline, kTolerance);
        } else {
            EXPECT_NEAR(link.Center().y, local.Center().y, kTolerance);
        }
        EXPECT_EQ(text->LinkAt(link.Center()), "here");
        // One letter's width to the left falls within "Go ", which is plain text; the next check
        // lies 2 units above the link.
        EXPECT_EQ(text->LinkAt({link.x - Units("o"), link.Center().y}), std::nullopt);
        EXPECT_EQ(text->LinkAt({link.Center().x, link.y + link.height + 2}), std::nullopt);
        SceneObject::DestroyImmediate(text->GetSceneObject());
    }
}

TEST_F(RichTextTest, LinkAcrossAWrapIsOneRectanglePerLine) {
    // "Open the" and "shop now" fit the width, "Open the shop" does not: the link breaks after "the".
    const float widthPx = std::max(Px("Open ") + Px("the"), Px("shop") + Px(" now")) + 2;
    // The 2 pixels of slack must not be enough to fit "Open the shop" on one line. This depends on
    // the font, so it is asserted before anything relies on the break.
    ASSERT_LT(widthPx, Px("Open ") + Px("the shop"));
    // MakeText takes canvas units, so the pixel width is divided by the scale: 100 pixels become
    // 200 units.
    const float width = widthPx / kScale;
    for (TextAnchor alignment : {TextAnchor::UpperLeft, TextAnchor::UpperRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        Text* text =
            MakeText(R"(Open <link="shop">the shop</link> now)", {50, 300, width, 400}, alignment, true);
        const auto& rects = text->LinkRects();
        ASSERT_EQ(rects.size(), 2u);
        const Rect first = rects[0].rect, second = rects[1].rect;
        const Rect local = text->GetRectTransform().LocalRect();
        EXPECT_NEAR(first.width, Units("the"), kTolerance);
        EXPECT_NEAR(second.width, Units("shop"), kTolerance);
        // Lines stack downwards without a gap; the first sits at the top.
        EXPECT_NEAR(first.y + first.height, local.y + local.height, kTolerance);
        // The upper edge of the second rectangle is the lower edge of the first. Both come from
        // the same layout, so the tolerance can be far tighter than for measured text.
        EXPECT_NEAR(second.y + second.height, first.y, 0.01f);
        if (alignment == TextAnchor::UpperLeft) {
            EXPECT_NEAR(first.x - local.x, Units("Open "), kTolerance);
            // The space at the break belongs to neither rectangle: the second line starts with
            // "shop" right at the left edge.
            EXPECT_NEAR(second.x, local.x, kTolerance);
        } else {
            // With right alignment, a counted trailing space would push "the" away from the edge;
            // it has to touch it.
            EXPECT_NEAR(first.x + first.width, local.x + local.width, kTolerance);
            // The second line is "shop now" with its end at the right edge, so the link starts the
            // width of both runs before it.
            EXPECT_NEAR(local.x + local.width - second.x, Units("shop") + Units(" now"), kTolerance);
        }
        EXPECT_EQ(text->LinkAt(first.Center()), "shop");
        EXPECT_EQ(text->LinkAt(second.Center()), "shop");
        // "Open" and "now" are plain.
        EXPECT_EQ(text->LinkAt({first.x - Units("pe"), first.Center().y}), std::nullopt);
        EXPECT_EQ(text->LinkAt({second.x + second.width + Units(" n"), second.Center().y}), std::nullopt);
        SceneObject::DestroyImmediate(text->GetSceneObject());
    }
}

TEST_F(RichTextTest, LinkRectanglesFollowChangesOfRectAndText) {
    Text* text = MakeText(R"(<link="a">centre</link>)", {0, 0, 600, 100}, TextAnchor::MiddleCenter);
    const Rect before = text->LinkRects().at(0).rect;
    // Asking again with nothing changed must give the same rectangle.
    EXPECT_EQ(text->LinkRects().at(0).rect, before);
    // Centred text in a rectangle 200 wider, growing from its lower-left pivot, moves 100 right.
    text->GetRectTransform().SetSizeDelta({800, 100});
    UISystem::Instance().UpdateLayout();
    const Rect wider = text->LinkRects().at(0).rect;
    // The free width grows by 800 - 600 = 200 and centring puts half of it on the left.
    EXPECT_NEAR(wider.x - before.x, 100, kTolerance);
    EXPECT_NEAR(wider.width, before.width, 0.01f);

    // The text changes without a layout update, and LinkRects must still answer for the new
    // content.
    text->SetText(R"(<link="b">centre and more</link>)");
    ASSERT_EQ(text->LinkRects().size(), 1u);
    EXPECT_GT(text->LinkRects()[0].rect.width, wider.width + Units(" and"));
    EXPECT_EQ(text->LinkAt(text->LinkRects()[0].rect.Center()), "b");

    text->SetText("no links now");
    EXPECT_TRUE(text->LinkRects().empty());
    // The spot where the old link was must stop responding once the text has no links.
    EXPECT_EQ(text->LinkAt(wider.Center()), std::nullopt);
}

TEST_F(RichTextTest, MarkupIsNotDrawnAndColoursTheirRuns) {
    Text* rich = MakeText(R"(<color=#FF0000>AAA</color><link="x">BBB</link>)", {0, 0, 1000, 100},
                          TextAnchor::UpperLeft);
    Text* plain = MakeText("AAABBB", {0, 200, 1000, 100}, TextAnchor::UpperLeft);
    plain->SetRichText(false);
    // Tags must take no space: the two runs together are as wide and as high as the same letters
    // without markup.
    EXPECT_NEAR(rich->PreferredSize().x, plain->PreferredSize().x, kTolerance);
    EXPECT_NEAR(rich->PreferredSize().y, plain->PreferredSize().y, kTolerance);

    rich->PreferredSize();
    const SDL_Surface* glyphs = rich->Batch(0).texture->Surface();
    // This format stores the bytes in the order red, green, blue, alpha on any machine, which the
    // indexing below relies on.
    ASSERT_EQ(glyphs->format->format, SDL_PIXELFORMAT_RGBA32);
    // First pixel column after the red run. The untagged run keeps the label's own colour, which
    // is expected to be white.
    const int split = static_cast<int>(Px("AAA"));
    int red = 0, white = 0, misplaced = 0;
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch;
        for (int x = 0; x < glyphs->w; ++x) {
            const Uint8* p = row + x * 4;
            // Faint pixels on the smoothed glyph edges are skipped, so only nearly solid ones are
            // classified.
            if (p[3] < 200) {
                continue;
            }
            const bool isRed = p[0] > 200 && p[1] < 40 && p[2] < 40;
            const bool isWhite = p[0] > 200 && p[1] > 200 && p[2] > 200;
            red += isRed;
            white += isWhite;
            // White may reach one column left of the split, red none to its right. With a split of
            // 36, white at 35 passes and at 34 is misplaced, as is red at 36.
            misplaced += (isRed && x >= split) || (isWhite && x < split - 1);
        }
    }
    // Without these two minimums an empty or one-coloured texture would pass the check for
    // misplaced pixels.
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
    EXPECT_EQ(misplaced, 0);
}

TEST_F(RichTextTest, TextsWithoutMarkupDrawAsBefore) {
    // None of these holds a complete known tag, so turning rich text on must change nothing. They
    // cover wrapping, a forced line break, an unknown tag and an unclosed link.
    const char* contents[] = {"Plain words that wrap across more than one line of the box", "两行\n文字",
                              "<i>unknown tags</i> stay text", R"(<link="a">never closed)"};
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        std::shared_ptr<Texture> images[2];
        for (int rich = 0; rich < 2; ++rich) {
            Text* text = MakeText(content, {40, 900, 500, 600}, TextAnchor::MiddleCenter, true);
            text->SetOutlineWidth(2);
            text->SetRichText(rich == 1);
            // A new renderer for each pass keeps the second picture from reusing anything drawn
            // for the first.
            auto renderer = Renderer::CreateOffscreen(540, 960);
            images[rich] = Frame(*renderer);
            EXPECT_TRUE(text->LinkRects().empty());
            SceneObject::DestroyImmediate(text->GetSceneObject());
        }
        const SDL_Surface* a = images[0]->Surface();
        const SDL_Surface* b = images[1]->Surface();
        // memcmp reads the same number of bytes from both images, so their sizes must agree before
        // it runs.
        ASSERT_EQ(a->h * a->pitch, b->h * b->pitch);
        EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->h * a->pitch)), 0);
    }
}

TEST_F(RichTextTest, WithoutRichTextTagsAreDrawnAndNothingIsALink) {
    Text* text = MakeText(R"(<link="a">x</link>)", {0, 0, 1000, 100}, TextAnchor::UpperLeft);
    const float richWidth = text->PreferredSize().x;
    // Taken while the link still exists, to probe the same spot after rich text is turned off.
    const Vector2 onLink = text->LinkRects().at(0).rect.Center();
    text->SetRichText(false);
    // The source is now drawn literally, so it is wider by the opening tag at least; the closing
    // tag adds more.
    EXPECT_GT(text->PreferredSize().x, richWidth + Units("<link=\"a\">"));
    EXPECT_TRUE(text->LinkRects().empty());
    EXPECT_EQ(text->LinkAt(onLink), std::nullopt);
    // Turning rich text off leaves the markup empty; it does not hold the source as plain text.
    EXPECT_TRUE(text->Markup().plain.empty());
}

TEST_F(RichTextTest, TemplatesTurnRichTextOn) {
    // Inside the raw string the backslashes reach the JSON parser, which turns them into the plain
    // quotes the link tag needs.
    const auto templ = Template::Parse(R"({"name": "Label", "components": [
        {"type": "Text", "text": "<link=\"help\">Help</link>", "richText": true}]})",
                                       "Prefabs/Label.json");
    SceneObject* root = templ->Instantiate(canvasObject);
    auto* text = root->GetComponent<Text>();
    EXPECT_TRUE(text->RichText());
    // The markup is read straight after instantiation, with no layout update or drawing requested
    // here.
    EXPECT_EQ(text->Markup().plain, "Help");
    ASSERT_EQ(text->Markup().links.size(), 1u);
    EXPECT_EQ(text->Markup().links[0].id, "help");
}

} // namespace

} // namespace EngineTest::RichTextTests
