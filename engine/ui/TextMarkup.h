#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Rich text markup: <link="id">...</link>, <color=#RRGGBB[AA]>...</color> and <b>...</b>. A tag is
// markup only when it is well-formed, known and closed by its own closer while it is the innermost
// open tag; any other '<...>' (unknown, malformed, crossed or never closed) is drawn as written.
// Tags nest; the innermost link and colour win.
struct TextMarkup {
    struct Link {
        std::string id;
        // Byte range of the link's drawn text.
        std::size_t begin = 0, end = 0;
    };
    // A stretch of drawn text in one style; runs cover `plain` in order.
    struct Run {
        std::size_t begin = 0, end = 0;
        std::optional<Color> color;
        bool bold = false;
        int link = -1; // index into links, -1 for none
    };

    std::string plain;
    std::vector<Run> runs;
    std::vector<Link> links;
    bool hasTags = false;

    static TextMarkup Parse(std::string_view source);
};

} // namespace Engine
