#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string_view>

namespace KorvFramework::Extensions {

class StringColorExtension {
public:
    StringColorExtension() = delete;

    // "RRGGBB" or "RRGGBBAA" (either case), with or without a leading "#"; six digits mean
    // opaque; each channel is its byte / 255. `alpha`, when given, replaces the parsed alpha.
    // std::invalid_argument for any other text.
    static Engine::Color ToColor(std::string_view color, std::optional<float> alpha = std::nullopt);
    static std::optional<Engine::Color> TryToColor(std::string_view color,
                                                   std::optional<float> alpha = std::nullopt);
};

} // namespace KorvFramework::Extensions
