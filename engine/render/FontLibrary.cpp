/*
 * Finds the default font file and hands out SDL_ttf fonts from a process-wide cache. Get starts
 * the font engine on the first miss, opens the file and keeps the result under its key, so later
 * calls with the same arguments return the same pointer. Clear closes what the cache holds.
 */
#include "engine/render/FontLibrary.h"

#include <cstdlib>
#include <map>
#include <system_error>
#include <tuple>

#include <SDL_ttf.h>

namespace Engine {

namespace {

using FontKey = std::tuple<std::string, int, int, bool>;

struct State {
    std::filesystem::path defaultPath;
    std::map<FontKey, TTF_Font*> fonts;
};

// The state is allocated once and not deleted, so no destructor closes fonts at process exit;
// Clear is what closes them.
State& GetState() {
    static State* state = new State();
    return *state;
}

constexpr const char* kSearchList[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
    "/usr/share/fonts/TTF/wqy-microhei.ttc",
    "/usr/local/share/fonts/wqy-microhei.ttc",
};

void EnsureTtf() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw FontError(std::string("the font engine failed to start: ") + TTF_GetError());
    }
}

} // namespace

std::filesystem::path FontLibrary::DefaultPath() {
    State& state = GetState();
    // A path set by the program wins over the environment and is returned without a look at the
    // disk.
    if (!state.defaultPath.empty()) {
        return state.defaultPath;
    }
    std::error_code ec;
    // An empty variable counts as unset and falls through to the search list.
    if (const char* env = std::getenv("KESTROCAT_FONT"); env != nullptr && *env != '\0') {
        // Said at start rather than by every text that cannot be drawn.
        if (!std::filesystem::is_regular_file(env, ec)) {
            throw FontError(std::string("KESTROCAT_FONT names ") + env + ", which is not a font file");
        }
        return env;
    }
    for (const char* candidate : kSearchList) {
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    std::string looked;
    for (const char* candidate : kSearchList) {
        looked += std::string(looked.empty() ? "" : ", ") + candidate;
    }
    throw FontError("no Chinese-capable font found (looked in " + looked +
                    "); install the fonts-wqy-microhei package or set KESTROCAT_FONT to a font file");
}

void FontLibrary::SetDefaultPath(std::filesystem::path path) {
    GetState().defaultPath = std::move(path);
}

TTF_Font* FontLibrary::Get(const std::filesystem::path& path, int pixelSize, int outline, bool bold) {
    State& state = GetState();
    FontKey key{path.string(), pixelSize, outline, bold};
    if (auto it = state.fonts.find(key); it != state.fonts.end()) {
        return it->second;
    }
    EnsureTtf();
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize < 1 ? 1 : pixelSize);
    if (font == nullptr) {
        throw FontError("cannot open the font " + path.string() + ": " + TTF_GetError());
    }
    // Outline and style are settings of the font object itself, which is why both are part of the
    // key: sharing one font would change text that uses the other setting.
    TTF_SetFontOutline(font, outline);
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    state.fonts.emplace(std::move(key), font);
    return font;
}

// Pointers that Get returned earlier dangle after this, so callers must ask for their fonts again.
void FontLibrary::Clear() {
    for (auto& [key, font] : GetState().fonts) {
        TTF_CloseFont(font);
    }
    GetState().fonts.clear();
}

} // namespace Engine
