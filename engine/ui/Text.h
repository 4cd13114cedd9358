#pragma once

#include "engine/render/Texture.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/TextAnchor.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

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

    // The rasterised block in interface units at the canvas scale.
    Vector2 PreferredSize() override;
    std::size_t BatchCount() const override { return _outline ? 2 : 1; }
    DrawBatch Batch(std::size_t index) const override;

protected:
    void OnPopulateMesh(Mesh& mesh, float pixelScale) override;

private:
    // Returns false when nothing can be drawn (no text, no font).
    bool Rasterise(float pixelScale);

    std::string _text;
    std::filesystem::path _fontPath;
    int _fontSize = 44;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    Color _outlineColor = Color::Black();
    int _outlineWidth = 0;

    std::shared_ptr<Texture> _fill;
    std::shared_ptr<Texture> _outline;
    std::string _rasterKey;
    bool _fontErrorLogged = false;
};

} // namespace Engine
