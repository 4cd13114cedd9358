#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <SDL_ttf.h>
#include <fmt/format.h>

namespace Engine {

void Text::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        SetVerticesDirty();
    }
}

void Text::SetFontPath(std::filesystem::path path) {
    _fontPath = std::move(path);
    _fontErrorLogged = false;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    _fontSize = std::max(size, 1);
    SetVerticesDirty();
}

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

void Text::SetOutlineColor(Color color) {
    _outlineColor = color;
    SetVerticesDirty();
}

void Text::SetOutlineWidth(int width) {
    _outlineWidth = std::max(width, 0);
    SetVerticesDirty();
}

bool Text::Rasterise(float scale) {
    if (_text.empty()) {
        _fill.reset();
        _outline.reset();
        _rasterKey.clear();
        return false;
    }
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_fontSize * scale)));
    const int outlinePx =
        _outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(_outlineWidth * scale))) : 0;
    const int wrapPx = _wrap ? std::max(1, static_cast<int>(GetRectTransform().Size().x * scale)) : 0;
    const float hx = HorizontalFraction(_alignment);
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", _fontPath.string(), pixelSize, outlinePx, _bold,
                                  wrapPx, hx, _text);
    if (key == _rasterKey && _fill) {
        return true;
    }
    try {
        const std::filesystem::path path = _fontPath.empty() ? FontLibrary::DefaultPath() : _fontPath;
        const int align =
            hx == 0 ? TTF_WRAPPED_ALIGN_LEFT : (hx < 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT);
        TTF_Font* font = FontLibrary::Get(path, pixelSize, 0, _bold);
        TTF_SetFontWrappedAlign(font, align);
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
    return true;
}

Vector2 Text::PreferredSize() {
    const float scale = CanvasScale();
    if (!Rasterise(scale)) {
        return {};
    }
    const Texture& block = _outline ? *_outline : *_fill;
    return {block.Width() / scale, block.Height() / scale};
}

void Text::OnPopulateMesh(Mesh& mesh, float scale) {
    if (!Rasterise(scale)) {
        return;
    }
    const Rect rect = GetRectTransform().LocalRect();
    const Texture& block = _outline ? *_outline : *_fill;
    const Vector2 blockSize{block.Width() / scale, block.Height() / scale};
    const Vector2 origin{rect.x + (rect.width - blockSize.x) * HorizontalFraction(_alignment),
                         rect.y + (rect.height - blockSize.y) * (1 - VerticalFraction(_alignment))};
    // Whole pixels keep the glyphs sharp.
    const Vector2 snapped{std::round(origin.x * scale) / scale, std::round(origin.y * scale) / scale};
    if (_outline) {
        Color outline = _outlineColor;
        outline.a *= GetColor().a;
        mesh.AddQuad({snapped.x, snapped.y, blockSize.x, blockSize.y}, Color32::FromColor(outline),
                     {0, 0, 1, 1});
    }
    const Vector2 fillSize{_fill->Width() / scale, _fill->Height() / scale};
    const Vector2 inset = (blockSize - fillSize) / 2;
    mesh.AddQuad({snapped.x + inset.x, snapped.y + inset.y, fillSize.x, fillSize.y},
                 Color32::FromColor(GetColor()), {0, 0, 1, 1});
}

DrawBatch Text::Batch(std::size_t index) const {
    if (_outline && index == 0) {
        return {_outline.get(), 0, 6};
    }
    return {_fill.get(), _outline ? 6 : 0, 6};
}

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<std::string_view, int>, 9> values{{{"UpperLeft", 0},
                                                                             {"UpperCenter", 1},
                                                                             {"UpperRight", 2},
                                                                             {"MiddleLeft", 3},
                                                                             {"MiddleCenter", 4},
                                                                             {"MiddleRight", 5},
                                                                             {"LowerLeft", 6},
                                                                             {"LowerCenter", 7},
                                                                             {"LowerRight", 8}}};
};

KC_COMPONENT_FIELDS(Text) {
    type.Field("text", &Text::SetText)
        .Field("font", &Text::SetFontPath)
        .Field("fontSize", &Text::SetFontSize)
        .Field("bold", &Text::SetBold)
        .Field("alignment", &Text::SetAlignment)
        .Field("wrap", &Text::SetWrap)
        .Field("outlineColor", &Text::SetOutlineColor)
        .Field("outlineWidth", &Text::SetOutlineWidth);
}

} // namespace Engine
