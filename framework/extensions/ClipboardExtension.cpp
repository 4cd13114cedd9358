#include "framework/extensions/ClipboardExtension.h"

#include "engine/platform/Clipboard.h"

#include <string>

namespace KorvFramework::Extensions {

void ClipboardExtension::CopyToClipboard(std::string_view text) {
    Engine::Clipboard::SetText(std::string(text));
}

} // namespace KorvFramework::Extensions
