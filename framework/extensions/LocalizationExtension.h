#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

namespace KorvFramework::Extensions {

// Texts of the current language by term, through the engine's localization table. A term
// without a text reads as the term itself.
//
// Formats are composite formats with numbered places ("{0} of {1}"), the same syntax fmt
// reads. A text that does not format with the given arguments (broken braces, a missing
// argument) is logged as a warning and returned unformatted, so a bad translation never
// takes the screen down.
class LocalizationExtension {
public:
    LocalizationExtension() = delete;

    // The text as it stands: no substitution, braces kept.
    static std::string Localization(std::string_view term);

    template <class A>
    static std::string LocalizationFormat(std::string_view term, const A& arg0) {
        return FormatText(term, Localization(term),
                          [&](std::string_view text) { return fmt::format(fmt::runtime(text), arg0); });
    }
    template <class A, class B>
    static std::string LocalizationFormat(std::string_view term, const A& arg0, const B& arg1) {
        return FormatText(term, Localization(term),
                          [&](std::string_view text) { return fmt::format(fmt::runtime(text), arg0, arg1); });
    }
    template <class A, class B, class C>
    static std::string LocalizationFormat(std::string_view term, const A& arg0, const B& arg1,
                                          const C& arg2) {
        return FormatText(term, Localization(term), [&](std::string_view text) {
            return fmt::format(fmt::runtime(text), arg0, arg1, arg2);
        });
    }
    static std::string LocalizationFormat(std::string_view term, const std::vector<std::string>& args);

    // The term to use for a text about `count` things: "<term>/One" when the count is 1 and the
    // current language has that term ("Open 1 box"), otherwise the term itself ("Open 5 boxes").
    static std::string PluralTerm(std::string_view term, long long count);

    // The current language's image for the term: the term's text names the image below "Images/"
    // (through the sprite manager), so each language can point the term at its own picture.
    static std::shared_ptr<Engine::Sprite> LocalizationSprite(std::string_view spriteKey);

    // Formats `text` (already looked up) with `args`; used by the overloads above.
    static std::string FormatWith(std::string_view text, const std::vector<std::string>& args);

private:
    template <class F>
    static std::string FormatText(std::string_view term, const std::string& text, F&& format) {
        try {
            return format(text);
        } catch (const fmt::format_error& e) {
            LogFormatError(term, e.what());
            return text;
        }
    }
    static void LogFormatError(std::string_view term, std::string_view error);
};

} // namespace KorvFramework::Extensions
