#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One rectangle of a link's glyphs on one line, in the text's own space (y up).
struct TextLinkRect {
    std::size_t link = 0;
    Rect rect;
};

// UTF-8 text drawn with a font at fontSize interface units. Glyphs are rasterised at the canvas's
// pixel scale when the text, its style or its width change, never per frame. The outline is drawn
// behind the glyphs in outlineColor, outlineWidth units wide.
class Text : public Graphic, public LayoutSource {
    KC_COMPONENT(Text)

public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // Empty: the default font.
    const std::filesystem::path& FontPath() const { return _fontPath; }
    void SetFontPath(std::filesystem::path path);
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    bool Bold() const { return _bold; }
    void SetBold(bool bold);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    // Wrap at the rectangle's width; otherwise lines break only at '\n'.
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    Color OutlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color);
    int OutlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(int width);
    // Reads the text as TextMarkup: tags are not drawn and links can be hit.
    bool RichText() const { return _richText; }
    void SetRichText(bool richText);

    // The parsed text; empty when richText is off.
    const TextMarkup& Markup() const { return _markup; }
    // Where each link's glyphs lie, line by line; laid out at the canvas scale when out of date.
    const std::vector<TextLinkRect>& LinkRects();
    // The identifier of the link whose glyphs are under this point of the text's own space.
    std::optional<std::string> LinkAt(Vector2 localPoint);

    // The rasterised block in interface units at the canvas scale.
    Vector2 PreferredSize() override;
    std::size_t BatchCount() const override { return _outline ? 2 : 1; }
    DrawBatch Batch(std::size_t index) const override;

protected:
    void OnPopulateMesh(Mesh& mesh, float pixelScale) override;

private:
    // Returns false when nothing can be drawn (no text, no font).
    bool Rasterise(float pixelScale);
    // Lays out and draws the styled runs line by line, recording where link glyphs land.
    void RasteriseRich(const std::filesystem::path& path, int pixelSize, int outlinePx, int wrapPx, float hx);
    void ParseMarkup();
    // Where the drawn block (the outline when there is one) and the glyph fill sit in own space.
    void PlaceBlock(float pixelScale, Rect& block, Rect& fill) const;

    // A link rectangle in pixels of the fill texture (y down).
    struct PixelRect {
        std::size_t link = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };

    std::string _text;
    std::filesystem::path _fontPath;
    int _fontSize = 44;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    Color _outlineColor = Color::Black();
    int _outlineWidth = 0;
    bool _richText = false;
    TextMarkup _markup;

    std::shared_ptr<Texture> _fill;
    std::shared_ptr<Texture> _outline;
    std::string _rasterKey;
    bool _fontErrorLogged = false;
    std::vector<PixelRect> _linkPixels;
    std::uint64_t _rasterGeneration = 0;
    std::vector<TextLinkRect> _linkRects;
    std::uint64_t _linkRectsGeneration = 0;
    Rect _linkRectsFor;
    float _linkRectsScale = 0;
};

} // namespace Engine
