/*
 * Turns a string into a glyph texture and an optional outline texture, then places them as tinted
 * quads inside the rectangle. Setters mark the graphic dirty; Rasterise compares a key built from
 * its inputs and redraws when the key differs. Plain text takes one SDL_ttf call per texture,
 * while tagged text goes through RasteriseRich, which breaks lines with RichLayout and blends the
 * runs with Composite. PreferredSize, OnPopulateMesh and LinkRects call Rasterise before they use
 * _fill. _rasterGeneration counts the successful redraws, which tells LinkRects when its
 * rectangles are out of date.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextAnchorNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <SDL_ttf.h>
#include <fmt/format.h>

namespace Engine {

namespace {

// Straight-alpha "over" of a white-glyph surface, tinted, onto an ARGB8888 surface at (x, y).
void Composite(SDL_Surface* dst, SDL_Surface* glyphs, int x, int y, Color tint) {
    // Owns a surface only when a conversion was needed; the glyphs passed in stay the caller's to
    // free.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> converted{nullptr, SDL_FreeSurface};
    SDL_Surface* src = glyphs;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) {
            throw FontError(std::string("cannot convert the glyphs: ") + SDL_GetError());
        }
        src = converted.get();
    }
    const Color32 t = Color32::FromColor(tint);
    const std::uint32_t tr = t.r, tg = t.g, tb = t.b, ta = t.a;
    // Clips to the part of the glyphs that lands on dst: x = -3 starts at source column 3, and x =
    // 90 on a 100 pixel wide dst stops after column 9.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(src->w, dst->w - x), y1 = std::min(src->h, dst->h - y);
    for (int row = y0; row < y1; ++row) {
        // Rows are stepped by pitch in bytes, because a row may be padded beyond width * 4.
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(src->pixels) + static_cast<std::ptrdiff_t>(row) * src->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) +
                                                     static_cast<std::ptrdiff_t>(row + y) * dst->pitch);
        for (int col = x0; col < x1; ++col) {
            const std::uint32_t s = in[col];
            // Glyph coverage times tint alpha. Skipping zero also keeps oa above zero, so the
            // division in mix is defined.
            const std::uint32_t sa = (s >> 24) * ta / 255;
            if (sa == 0) {
                continue;
            }
            const std::uint32_t sr = ((s >> 16) & 0xFF) * tr / 255, sg = ((s >> 8) & 0xFF) * tg / 255,
                                sb = (s & 0xFF) * tb / 255;
            std::uint32_t& d = out[col + x];
            // What still shows of the pixel below: with sa = 128 over an opaque pixel, da = 255 *
            // 127 / 255 = 127 and oa = 255. Over an empty pixel da is 0 and mix returns the source
            // colour unchanged.
            const std::uint32_t da = (d >> 24) * (255 - sa) / 255;
            const std::uint32_t oa = sa + da;
            const auto mix = [&](std::uint32_t sc, std::uint32_t dc) { return (sc * sa + dc * da) / oa; };
            d = (oa << 24) | (mix(sr, (d >> 16) & 0xFF) << 16) | (mix(sg, (d >> 8) & 0xFF) << 8) |
                mix(sb, d & 0xFF);
        }
    }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A transparent ARGB8888 surface of at least 1x1 pixels.
SurfacePtr NewCanvasSurface(int width, int height) {
    // The minimum of 1 matters for markup that draws nothing: "<b></b>" has tags but no plain
    // text, so its measured width is 0.
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                      SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface};
    if (!surface) {
        throw FontError(std::string("cannot allocate the text surface: ") + SDL_GetError());
    }
    SDL_FillRect(surface.get(), nullptr, 0);
    return surface;
}

// Steps over one UTF-8 character by skipping continuation bytes (10xxxxxx): for C3 A9 at index 0
// it returns 2. Needs i < s.size().
std::size_t NextCodePointEnd(std::string_view s, std::size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) {
        ++i;
    }
    return i;
}

// Measures and breaks styled text into lines the way it is drawn.
class RichLayout {
public:
    // A half-open byte range of the plain text, with its width in pixels.
    struct Line {
        std::size_t begin = 0, end = 0;
        int width = 0;
    };

    // Keeps a reference to the markup and bare pointers to the fonts, so they must outlive the
    // layout.
    RichLayout(const TextMarkup& markup, TTF_Font* regular, TTF_Font* bold)
        : _markup(markup), _regular(regular), _bold(bold) {}

    TTF_Font* FontOf(const TextMarkup::Run& run) const { return run.bold ? _bold : _regular; }

    // Width in pixels of plain[begin, end), each run in its own font.
    int Width(std::size_t begin, std::size_t end) const {
        int total = 0;
        for (const TextMarkup::Run& run : _markup.runs) {
            // Cuts the run to the requested range: for runs [0, 5) and [5, 9), the range [3, 7) is
            // measured as [3, 5) plus [5, 7).
            const std::size_t b = std::max(begin, run.begin), e = std::min(end, run.end);
            if (b >= e) {
                continue;
            }
            // The copy supplies the terminating null that SDL_ttf needs. A piece that cannot be
            // measured adds no width.
            const std::string piece = _markup.plain.substr(b, e - b);
            int w = 0;
            if (TTF_SizeUTF8(FontOf(run), piece.c_str(), &w, nullptr) == 0) {
                total += w;
            }
        }
        return total;
    }

    // Lines at '\n' and, when wrapPx > 0, at the last space that keeps the line within wrapPx
    // (inside a word when a single word is wider). Spaces at a wrap are dropped.
    std::vector<Line> Break(int wrapPx) const {
        std::vector<Line> lines;
        const std::string_view text = _markup.plain;
        std::size_t start = 0;
        while (true) {
            // Empty paragraphs count as lines: "a\n\nb" gives [0, 1), [2, 2) and [3, 4), and a
            // trailing '\n' adds an empty last line. The result therefore holds at least one line.
            const std::size_t newline = std::min(text.find('\n', start), text.size());
            BreakParagraph(start, newline, wrapPx, lines);
            if (newline >= text.size()) {
                break;
            }
            start = newline + 1;
        }
        return lines;
    }

private:
    void BreakParagraph(std::size_t begin, std::size_t end, int wrapPx, std::vector<Line>& lines) const {
        const std::string_view text = _markup.plain;
        // An empty paragraph has width 0 and leaves here too, which is what keeps blank lines in
        // the layout.
        if (wrapPx <= 0 || Width(begin, end) <= wrapPx) {
            lines.push_back({begin, end, Width(begin, end)});
            return;
        }
        std::size_t pos = begin;
        while (pos < end) {
            std::size_t fit = pos;
            std::size_t wordEnd = pos;
            // Adds one word at a time, with the spaces before it, while the range from pos still
            // fits. With 10 pixel characters and wrapPx 70, "aaa bbb ccc" takes [0, 7) at exactly
            // 70, then rejects [0, 11) at 110 and leaves "ccc" for the next line.
            while (wordEnd < end) {
                std::size_t next = wordEnd;
                while (next < end && text[next] == ' ') {
                    ++next;
                }
                while (next < end && text[next] != ' ') {
                    ++next;
                }
                if (Width(pos, next) > wrapPx) {
                    break;
                }
                fit = next;
                wordEnd = next;
            }
            if (fit == pos) {
                // The first word alone is too wide: keep as many characters as fit, at least one.
                fit = NextCodePointEnd(text, pos);
                for (std::size_t next = fit; next < end && text[next] != ' ';) {
                    next = NextCodePointEnd(text, next);
                    if (Width(pos, next) > wrapPx) {
                        break;
                    }
                    fit = next;
                }
            }
            lines.push_back({pos, fit, Width(pos, fit)});
            pos = fit;
            // Skipped spaces belong to no line, so they do not shift a centred or right-aligned
            // one. If they reach the end of the paragraph, no further line is added.
            while (pos < end && text[pos] == ' ') {
                ++pos;
            }
        }
    }

    const TextMarkup& _markup;
    TTF_Font* _regular;
    TTF_Font* _bold;
};

} // namespace

// Equal text returns early, which spares the parse and the rebuild. The markup is parsed here
// rather than while drawing, so Markup() is current as soon as the setter returns.
void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        ParseMarkup();
        SetVerticesDirty();
    }
}

void Text::SetRichText(bool richText) {
    if (richText != _richText) {
        _richText = richText;
        ParseMarkup();
        SetVerticesDirty();
    }
}

// Must run after a change of either _text or _richText. Resetting the markup when rich text is off
// also removes its links, so LinkRects comes back empty.
void Text::ParseMarkup() {
    if (_richText) {
        _markup = TextMarkup::Parse(_text);
    } else {
        _markup = TextMarkup{};
    }
}

void Text::SetFontPath(std::filesystem::path path) {
    _fontPath = std::move(path);
    // Lets an error with the new font be logged once more.
    _fontErrorLogged = false;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    _fontSize = std::max(size, 1);
    SetVerticesDirty();
}

// Marks the graphic dirty even for an equal value; the key in Rasterise then matches and the
// textures are kept.
void Text::SetBold(bool bold) {
    _bold = bold;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    SetVerticesDirty();
}

void Text::SetWrap(bool wrap) {
    _wrap = wrap;
    SetVerticesDirty();
}

// The colour is applied to the quad, not the texture, so it is not part of the raster key.
void Text::SetOutlineColor(Color color) {
    _outlineColor = color;
    SetVerticesDirty();
}

void Text::SetOutlineWidth(int width) {
    _outlineWidth = std::max(width, 0);
    SetVerticesDirty();
}

// The first caller after a change does the work and later ones at the same scale return on the
// key. Failure leaves no textures and an empty key, so the next call tries again.
bool Text::Rasterise(float scale) {
    if (_text.empty()) {
        _fill.reset();
        _outline.reset();
        _rasterKey.clear();
        return false;
    }
    // Units become pixels, with a floor of 1: size 44 at scale 0.5 gives 22, and an outline 1 unit
    // wide at scale 0.3 would round to 0 but stays 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    const int outlinePx =
        _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale))) : 0;
    // 0 means no wrapping, so a rectangle with no width must give 1 instead.
    const int wrapPx = _wrap ? std::max(1, static_cast<int>(GetRectTransform().Size().x * scale)) : 0;
    const float hx = HorizontalFraction(_alignment);
    // Holds the inputs that shape the pixels. Colours inside tags are covered by _text; vertical
    // alignment is absent because it only moves the quad.
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", _fontPath.string(), pixelSize, outlinePx, _bold,
                                  wrapPx, hx, _richText, _text);
    if (key == _rasterKey && _fill) {
        return true;
    }
    try {
        const std::filesystem::path path = _fontPath.empty() ? FontLibrary::DefaultPath() : _fontPath;
        // RasteriseRich appends to this list and the plain path leaves it empty, so rectangles of
        // the previous raster must go first.
        _linkPixels.clear();
        // Rich text without a valid tag takes the plain path, since its drawn text equals _text.
        if (_richText && _markup.hasTags) {
            RasteriseRich(path, pixelSize, outlinePx, wrapPx, hx);
            _rasterKey = std::move(key);
            ++_rasterGeneration;
            return true;
        }
        const int align =
            hx == 0 ? TTF_WRAPPED_ALIGN_LEFT : (hx < 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
        TTF_Font* font = FontLibrary::Get(path, pixelSize, 0, _bold);
        // Alignment is a setting stored on the font, so it is set before each wrapped render.
        TTF_SetFontWrappedAlign(font, align);
        // White glyphs take on whatever colour tints the quad, so recolouring needs no new
        // texture.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* fill =
            TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), white, static_cast<Uint32>(wrapPx));
        if (fill == nullptr) {
            throw FontError(std::string("cannot draw the text: ") + TTF_GetError());
        }
        _fill = Texture::FromSurface(fill);
        _outline.reset();
        if (outlinePx > 0) {
            TTF_Font* outlined = FontLibrary::Get(path, pixelSize, outlinePx, _bold);
            TTF_SetFontWrappedAlign(outlined, align);
            SDL_Surface* surface =
                TTF_RenderUTF8_Blended_Wrapped(outlined, _text.c_str(), white, static_cast<Uint32>(wrapPx));
            _outline = Texture::FromSurface(surface);
        }
    } catch (const FontError& e) {
        // A failing text would otherwise log on each attempt; the flag stays set until
        // SetFontPath.
        if (!_fontErrorLogged) {
            Log::Error("Text '{}': {}", _text, e.what());
            _fontErrorLogged = true;
        }
        _fill.reset();
        _outline.reset();
        _rasterKey.clear();
        return false;
    }
    _rasterKey = std::move(key);
    ++_rasterGeneration;
    return true;
}

void Text::RasteriseRich(const std::filesystem::path& path, int pixelSize, int outlinePx, int wrapPx,
                         float hx) {
    // With _bold set, both requests ask for the bold face, so <b> makes no difference.
    TTF_Font* regular = FontLibrary::Get(path, pixelSize, 0, _bold);
    TTF_Font* bold = FontLibrary::Get(path, pixelSize, 0, true);
    const RichLayout layout(_markup, regular, bold);
    const std::vector<RichLayout::Line> lines = layout.Break(wrapPx);
    const int lineSkip = TTF_FontLineSkip(regular);
    const int fontHeight = TTF_FontHeight(regular);
    int width = 0;
    for (const auto& line : lines) {
        width = std::max(width, line.width);
    }
    // Three lines with a skip of 50 and a font height of 46 need 50 * 2 + 46 = 146 pixels.
    const int height = lineSkip * (static_cast<int>(lines.size()) - 1) + fontHeight;

    TTF_Font* outlinedRegular = nullptr;
    TTF_Font* outlinedBold = nullptr;
    if (outlinePx > 0) {
        outlinedRegular = FontLibrary::Get(path, pixelSize, outlinePx, _bold);
        outlinedBold = FontLibrary::Get(path, pixelSize, outlinePx, true);
    }
    SurfacePtr target = NewCanvasSurface(width, height);
    SurfacePtr outline{nullptr, SDL_FreeSurface};
    if (outlinePx > 0) {
        // Larger by outlinePx on all four sides, since outlined glyphs extend that far beyond the
        // fill.
        outline = NewCanvasSurface(width + 2 * outlinePx, height + 2 * outlinePx);
    }
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RichLayout::Line& line = lines[i];
        const int lineX = static_cast<int>(std::lround((width - line.width) * hx));
        const int lineY = static_cast<int>(i) * lineSkip;
        // Link rows reach down to the next line without a gap; the last one stops at the font
        // height, where the block ends.
        const int rowHeight = i + 1 == lines.size() ? fontHeight : lineSkip;
        for (const TextMarkup::Run& run : _markup.runs) {
            const std::size_t b = std::max(line.begin, run.begin), e = std::min(line.end, run.end);
            if (b >= e) {
                continue;
            }
            // Measures from the start of the line, so the piece begins where the earlier runs on
            // it end.
            const int x = lineX + layout.Width(line.begin, b);
            const std::string piece = _markup.plain.substr(b, e - b);
            if (SurfacePtr glyphs{TTF_RenderUTF8_Blended(layout.FontOf(run), piece.c_str(), white),
                                  SDL_FreeSurface}) {
                // A run without its own colour stays white and so shows the quad's colour.
                Composite(target.get(), glyphs.get(), x, lineY, run.color.value_or(Color::White()));
            }
            if (outline) {
                TTF_Font* font = run.bold ? outlinedBold : outlinedRegular;
                if (SurfacePtr glyphs{TTF_RenderUTF8_Blended(font, piece.c_str(), white), SDL_FreeSurface}) {
                    // Same x and lineY as the fill: an outlined glyph surface carries its own
                    // margin, which matches the larger canvas and the inset in PlaceBlock.
                    Composite(outline.get(), glyphs.get(), x, lineY, Color::White());
                }
            }
            if (run.link >= 0) {
                const int w = layout.Width(b, e);
                PixelRect* last = _linkPixels.empty() ? nullptr : &_linkPixels.back();
                // Neighbouring runs of one link on one line (a colour change inside it) make one rectangle.
                if (last != nullptr && last->link == static_cast<std::size_t>(run.link) && last->y == lineY &&
                    last->x + last->width == x) {
                    last->width += w;
                } else {
                    _linkPixels.push_back({static_cast<std::size_t>(run.link), x, lineY, w, rowHeight});
                }
            }
        }
    }
    // release() gives up ownership, so the smart pointers do not free these surfaces.
    _fill = Texture::FromSurface(target.release());
    _outline = outline ? Texture::FromSurface(outline.release()) : nullptr;
}

Vector2 Text::PreferredSize() {
    const float scale = CanvasScale();
    if (!Rasterise(scale)) {
        return {};
    }
    // The outline block is the larger one, so it decides the size. 200 pixels at scale 2 report
    // 100 units.
    const Texture& block = _outline ? *_outline : *_fill;
    return {block.Width() / scale, block.Height() / scale};
}

// Needs a successful Rasterise first, because it reads _fill.
void Text::PlaceBlock(float scale, Rect& block, Rect& fill) const {
    const Rect rect = GetRectTransform().LocalRect();
    const Texture& drawn = _outline ? *_outline : *_fill;
    const Vector2 blockSize{drawn.Width() / scale, drawn.Height() / scale};
    // Own space has y up while the vertical fraction counts from the top, hence 1 - fraction: a
    // block 40 high in a rectangle 100 high sits at offset 60 for the upper anchors. An origin of
    // 10.3 at scale 2 then snaps to 21 / 2 = 10.5.
    const Vector2 origin{rect.x + (rect.width - blockSize.x) * HorizontalFraction(_alignment),
                         rect.y + (rect.height - blockSize.y) * (1 - VerticalFraction(_alignment))};
    // Whole pixels keep the glyphs sharp.
    const Vector2 snapped{std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
    block = {snapped.x, snapped.y, blockSize.x, blockSize.y};
    const Vector2 fillSize{_fill->Width() / scale, _fill->Height() / scale};
    // Centres the fill in the outline block; without an outline the inset is zero.
    const Vector2 inset = (blockSize - fillSize) / 2;
    fill = {snapped.x + inset.x, snapped.y + inset.y, fillSize.x, fillSize.y};
}

void Text::OnPopulateMesh(Mesh& mesh, float scale) {
    if (!Rasterise(scale)) {
        return;
    }
    Rect block, fill;
    PlaceBlock(scale, block, fill);
    // The outline quad goes first so that the fill covers it, and Batch relies on this order.
    if (_outline) {
        Color outline = _outlineColor;
        // Fading the text fades its outline as well.
        outline.a *= GetColor().a;
        mesh.AddQuad(block, Color32::FromColor(outline), {0, 0, 1, 1});
    }
    mesh.AddQuad(fill, Color32::FromColor(GetColor()), {0, 0, 1, 1});
}

const std::vector<TextLinkRect>& Text::LinkRects() {
    const float scale = CanvasScale();
    const Rect rect = GetRectTransform().LocalRect();
    // Every field that changes the glyphs marks the graphic dirty, so a clean text laid out for
    // this rectangle and scale needs no new key: pointer checks on a still screen allocate nothing.
    const bool laidOut = _linkRectsGeneration != 0 && _linkRectsGeneration == _rasterGeneration &&
                         _linkRectsFor == rect && _linkRectsScale == scale;
    if (laidOut && !IsDirty()) {
        return _linkRects;
    }
    // Checking for links first avoids rasterising text that has none. Generation 0 marks the cache
    // as unfilled, because a successful raster has at least 1.
    if (_markup.links.empty() || !Rasterise(scale)) {
        _linkRects.clear();
        _linkRectsGeneration = 0;
        return _linkRects;
    }
    // Reached when the graphic is dirty but the raster was kept, as after a colour change; the
    // stored rectangles still hold.
    if (_linkRectsGeneration == _rasterGeneration && _linkRectsFor == rect && _linkRectsScale == scale) {
        return _linkRects;
    }
    Rect block, fill;
    PlaceBlock(scale, block, fill);
    _linkRects.clear();
    for (const PixelRect& p : _linkPixels) {
        // Texture rows run downwards from the fill's top edge.
        _linkRects.push_back({p.link,
                              {fill.x + p.x / scale, fill.y + fill.height - (p.y + p.height) / scale,
                               p.width / scale, p.height / scale}});
    }
    // Stored together, since a change in raster, rectangle or scale moves the links.
    _linkRectsGeneration = _rasterGeneration;
    _linkRectsFor = rect;
    _linkRectsScale = scale;
    return _linkRects;
}

// Returns a copy of the identifier, taken from the first rectangle that contains the point.
std::optional<std::string> Text::LinkAt(Vector2 localPoint) {
    for (const TextLinkRect& r : LinkRects()) {
        if (r.rect.Contains(localPoint)) {
            return _markup.links[r.link].id;
        }
    }
    return std::nullopt;
}

DrawBatch Text::Batch(std::size_t index) const {
    if (_outline && index == 0) {
        return {_outline.get(), 0, 6};
    }
    // The fill's indices start after the six of the outline quad, or at 0 without one.
    return {_fill.get(), _outline ? 6 : 0, 6};
}

KC_COMPONENT_FIELDS(Text) {
    // Loading goes through the setters, so the clamping and parsing apply here too. "text" and
    // "richText" may come in either order, as both parse again.
    type.Field("text", &Text::SetText)
        .Field("font", &Text::SetFontPath)
        .Field("fontSize", &Text::SetFontSize)
        .Field("bold", &Text::SetBold)
        .Field("alignment", &Text::SetAlignment)
        .Field("wrap", &Text::SetWrap)
        .Field("outlineColor", &Text::SetOutlineColor)
        .Field("outlineWidth", &Text::SetOutlineWidth)
        .Field("richText", &Text::SetRichText);
}

} // namespace Engine
