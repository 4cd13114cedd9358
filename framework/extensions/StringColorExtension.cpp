#include "framework/extensions/StringColorExtension.h"

#include <stdexcept>
#include <string>

namespace KorvFramework::Extensions {

namespace {

int Nibble(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Engine::Color> StringColorExtension::TryToColor(std::string_view color,
                                                              std::optional<float> alpha) {
    if (color.starts_with('#')) {
        color.remove_prefix(1);
    }
    if (color.size() != 6 && color.size() != 8) {
        return std::nullopt;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < color.size() / 2; ++i) {
        const int high = Nibble(color[i * 2]);
        const int low = Nibble(color[i * 2 + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], alpha.value_or(channels[3])};
}

Engine::Color StringColorExtension::ToColor(std::string_view color, std::optional<float> alpha) {
    if (const auto parsed = TryToColor(color, alpha)) {
        return *parsed;
    }
    throw std::invalid_argument("not a colour (RRGGBB or RRGGBBAA): \"" + std::string(color) + "\"");
}

} // namespace KorvFramework::Extensions
