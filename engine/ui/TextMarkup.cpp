/*
 * Converts tagged text into plain text plus styled runs and link ranges, in three passes. Tokenise
 * cuts the source into text and well-formed tags, Parse pairs closers with openers, and a last
 * pass writes the plain text while a stack tracks the current style. A tag left unpaired is
 * written out as text, which is why pairing must finish before output starts.
 */
#include "engine/ui/TextMarkup.h"

#include <cstdint>

namespace Engine {

namespace {

enum class TagKind { Link, Color, Bold };

// source is a view into the parsed string, which must outlive the tokens.
struct Token {
    std::string_view source; // as written
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::string argument; // link id
    Color color;
    bool paired = false;
};

std::optional<Color> ParseHexColor(std::string_view v) {
    if (!v.starts_with('#')) {
        return std::nullopt;
    }
    return Color::FromHexDigits(v.substr(1));
}

// Reads the tag between '<' and '>' (exclusive); false when it is not a known, well-formed tag.
bool ReadTag(std::string_view inner, Token& token) {
    if (inner == "b" || inner == "/b") {
        token.kind = TagKind::Bold;
        token.closing = inner[0] == '/';
        return true;
    }
    if (inner == "/link" || inner == "/color") {
        token.kind = inner == "/link" ? TagKind::Link : TagKind::Color;
        token.closing = true;
        return true;
    }
    constexpr std::string_view linkPrefix = "link=\"";
    // The size test rejects an empty identifier: link="" is 7 characters, the 6 of the prefix plus
    // a quote, and more than 7 are required.
    if (inner.starts_with(linkPrefix) && inner.size() > linkPrefix.size() + 1 && inner.back() == '"') {
        const std::string_view id = inner.substr(linkPrefix.size(), inner.size() - linkPrefix.size() - 1);
        if (id.find('"') != std::string_view::npos) {
            return false;
        }
        token.kind = TagKind::Link;
        token.argument = std::string(id);
        return true;
    }
    constexpr std::string_view colorPrefix = "color=";
    if (inner.starts_with(colorPrefix)) {
        const auto color = ParseHexColor(inner.substr(colorPrefix.size()));
        if (!color) {
            return false;
        }
        token.kind = TagKind::Color;
        token.color = *color;
        return true;
    }
    return false;
}

std::vector<Token> Tokenise(std::string_view source) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    std::size_t close = 0;
    const auto flushText = [&](std::size_t end) {
        if (end > textStart) {
            tokens.push_back({source.substr(textStart, end - textStart)});
        }
    };
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        // One '>' serves the '<' characters before it, so the search runs again only once i has
        // passed it. With no '>' left, the rest is text.
        if (close <= i) {
            close = source.find('>', i + 1);
            if (close == std::string_view::npos) {
                break;
            }
        }
        // A '<' inside the candidate starts the next candidate: "<<b>" is "<" then a tag. Each
        // byte is scanned once, so long texts full of brackets stay linear.
        std::size_t nested = i + 1;
        while (nested < close && source[nested] != '<') {
            ++nested;
        }
        if (nested < close) {
            i = nested;
            continue;
        }
        Token tag{source.substr(i, close + 1 - i), true};
        // A rejected tag leaves textStart alone, so "<foo>" stays part of the surrounding text
        // token.
        if (ReadTag(source.substr(i + 1, close - i - 1), tag)) {
            flushText(i);
            tokens.push_back(std::move(tag));
            textStart = close + 1;
        }
        i = close + 1;
    }
    flushText(source.size());
    return tokens;
}

} // namespace

TextMarkup TextMarkup::Parse(std::string_view source) {
    std::vector<Token> tokens = Tokenise(source);
    // Pair closers with the innermost open tag; whatever stays unpaired is plain text.
    std::vector<std::size_t> open;
    // Crossed tags: in <b><color=#FF0000>x</b></color> the </b> meets an open colour and stays
    // unpaired, then </color> pairs. The <b> is left open, so both bold tags are drawn and the
    // colour covers "x</b>".
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) {
            continue;
        }
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].paired = true;
            t.paired = true;
            open.pop_back();
        }
    }

    TextMarkup markup;
    struct Style {
        std::optional<Color> color;
        bool bold = false;
        int link = -1;
    };
    // The bottom entry is the default style. Only paired closers pop, and their openers pushed
    // first, so it stays in place.
    std::vector<Style> styles{Style{}};
    const auto append = [&](std::string_view text) {
        if (text.empty()) {
            return;
        }
        const Style& style = styles.back();
        const std::size_t begin = markup.plain.size();
        markup.plain.append(text);
        if (!markup.runs.empty()) {
            Run& last = markup.runs.back();
            // An unpaired tag splits text without changing its style; joining makes "a</b>c" one
            // run [0, 6) instead of three.
            if (last.end == begin && last.color == style.color && last.bold == style.bold &&
                last.link == style.link) {
                last.end = markup.plain.size();
                return;
            }
        }
        markup.runs.push_back({begin, markup.plain.size(), style.color, style.bold, style.link});
    };
    std::vector<int> openLinks;
    for (Token& t : tokens) {
        if (!t.isTag || !t.paired) {
            append(t.source);
            continue;
        }
        markup.hasTags = true;
        if (t.closing) {
            if (t.kind == TagKind::Link) {
                // Paired tags nest, so the last open link is the one this closer ends.
                markup.links[static_cast<std::size_t>(openLinks.back())].end = markup.plain.size();
                openLinks.pop_back();
            }
            styles.pop_back();
            continue;
        }
        // Starts from a copy of the enclosing style, so bold inside a colour keeps that colour.
        Style style = styles.back();
        switch (t.kind) {
        case TagKind::Bold:
            style.bold = true;
            break;
        case TagKind::Color:
            style.color = t.color;
            break;
        case TagKind::Link:
            style.link = static_cast<int>(markup.links.size());
            openLinks.push_back(style.link);
            // The end is provisional until the closer sets it.
            markup.links.push_back({std::move(t.argument), markup.plain.size(), markup.plain.size()});
            break;
        }
        styles.push_back(style);
    }
    return markup;
}

} // namespace Engine
