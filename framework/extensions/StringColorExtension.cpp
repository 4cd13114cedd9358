/*
 * Turns hex colour text into an engine colour: TryToColor drops one leading "#", parses the digits
 * and applies the given alpha, and ToColor turns its empty result into an exception.
 */
#include "framework/extensions/StringColorExtension.h"

#include <stdexcept>
#include <string>

namespace KorvFramework::Extensions {

std::optional<Engine::Color> StringColorExtension::TryToColor(std::string_view color,
                                                              std::optional<float> alpha) {
    if (color.starts_with('#')) {
        color.remove_prefix(1);
    }
    const std::optional<Engine::Color> parsed = Engine::Color::FromHexDigits(color);
    if (!parsed) {
        return std::nullopt;
    }
    // Tests whether an alpha was passed, not its value, so 0 also replaces the parsed one.
    return alpha ? parsed->WithAlpha(*alpha) : *parsed;
}

Engine::Color StringColorExtension::ToColor(std::string_view color, std::optional<float> alpha) {
    if (const auto parsed = TryToColor(color, alpha)) {
        return *parsed;
    }
    throw std::invalid_argument("not a colour (RRGGBB or RRGGBBAA): \"" + std::string(color) + "\"");
}

} // namespace KorvFramework::Extensions
