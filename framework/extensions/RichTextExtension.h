#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace Engine {
class Canvas;
}

namespace KorvFramework::Extensions {

class RichTextExtension {
public:
    RichTextExtension() = delete;

    // Sets the text's colour to white and shades it from `startColor` at the top to `endColor` at
    // the bottom, through the VerticalGradient on its object (added when missing).
    static void SetGradient(Engine::Text& text, Engine::Color startColor, Engine::Color endColor);

    // The identifier of the link (a rich text <link="id">) whose glyphs are under the pointer, in
    // screen pixels (y down) as `canvas` maps them; a null canvas means the one the text is drawn
    // on. None when no link is there, the text has no canvas or its rectangle cannot be inverted.
    static std::optional<std::string> GetLink(Engine::Text& text, Engine::Vector2 pointerScreenPosition,
                                              const Engine::Canvas* canvas = nullptr);
};

} // namespace KorvFramework::Extensions
