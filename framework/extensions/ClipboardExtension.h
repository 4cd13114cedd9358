#pragma once

#include <string_view>

namespace KorvFramework::Extensions {

class ClipboardExtension {
public:
    ClipboardExtension() = delete;

    // Puts the text on the system clipboard.
    static void CopyToClipboard(std::string_view text);
};

} // namespace KorvFramework::Extensions
