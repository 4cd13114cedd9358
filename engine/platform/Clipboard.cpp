/*
 * Passes text to and from SDL's clipboard, and falls back to a mutex-guarded string when video is
 * not initialized or the SDL call fails.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

#include <SDL.h>

namespace Engine {
namespace {
std::mutex g_clipboardMutex;
std::string g_text;
} // namespace

void Clipboard::SetText(std::string text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0) {
        return;
    }
    std::lock_guard lock(g_clipboardMutex);
    g_text = std::move(text);
}

std::string Clipboard::GetText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (char* text = SDL_GetClipboardText()) {
            // SDL allocated the text, so it is copied first and then released with SDL_free.
            std::string result = text;
            SDL_free(text);
            return result;
        }
    }
    std::lock_guard lock(g_clipboardMutex);
    return g_text;
}

} // namespace Engine
