/*
 * Measures a text by decoding its UTF-8 content one code point at a time and adding up the
 * advances the font reports. The font is opened first, and a failure there ends the measurement
 * with 0. Malformed bytes are measured as the replacement character.
 */
#include "framework/extensions/TextExtension.h"

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

#include <cstdint>
#include <string_view>

#include <SDL_ttf.h>

namespace KorvFramework::Extensions {

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

// Reads one code point and advances `i`; a malformed sequence reads as U+FFFD and skips one byte.
std::uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    std::uint32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    // The sequence is cut off by the end of the text; checked before the loop so that it never
    // reads past the view.
    if (i + length > s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read again as
            // a start: C3 41 gives U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 =
        // 0xE9.
        cp = (cp << 6) | (next & 0x3F);
    }
    i += length;
    return cp;
}

} // namespace

float TextExtension::GetWidthByContent(const Engine::Text& text) {
    TTF_Font* font = nullptr;
    try {
        const std::filesystem::path path =
            text.FontPath().empty() ? Engine::FontLibrary::DefaultPath() : text.FontPath();
        font = Engine::FontLibrary::Get(path, text.FontSize(), 0, text.Bold());
    } catch (const Engine::FontError& e) {
        Engine::Log::Error("{}", e.what());
        return 0;
    }
    const std::string_view content = text.GetText();
    int width = 0;
    for (size_t i = 0; i < content.size();) {
        const std::uint32_t cp = NextCodePoint(content, i);
        int advance = 0;
        // SDL_ttf returns 0 on success; a glyph without metrics adds no width.
        if (TTF_GlyphMetrics32(font, cp, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
            width += advance;
        }
    }
    return static_cast<float>(width);
}

} // namespace KorvFramework::Extensions
