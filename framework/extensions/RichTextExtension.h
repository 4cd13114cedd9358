#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace KorvFramework::Extensions {

class RichTextExtension {
public:
    RichTextExtension() = delete;

    // Sets the text's colour to white and shades it from `startColor` at the top to `endColor` at
    // the bottom, through the VerticalGradient on its object (added when missing).
    static void SetGradient(Engine::Text& text, Engine::Color startColor, Engine::Color endColor);
};

} // namespace KorvFramework::Extensions
