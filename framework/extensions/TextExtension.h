#pragma once

#include "engine/ui/Text.h"

namespace KorvFramework::Extensions {

class TextExtension {
public:
    TextExtension() = delete;

    // The sum of the glyph advances of the text at its font, size and weight, in interface units
    // (no wrapping, no kerning). 0 when the font cannot be opened (logged).
    static float GetWidthByContent(const Engine::Text& text);
};

} // namespace KorvFramework::Extensions
