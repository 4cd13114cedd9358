/*
 * Owns a surface converted to RGBA and counts its replacements, so that copies made from older
 * pixels can be recognised as stale.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

namespace Engine {

namespace {

// Consumes its argument: the original is freed even when conversion fails and null comes back.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

} // namespace

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (surface == nullptr) {
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(surface));
}

Texture::~Texture() {
    SDL_FreeSurface(_surface);
}

int Texture::Width() const {
    return _surface->w;
}
int Texture::Height() const {
    return _surface->h;
}

// On null or a failed conversion the old pixels and version stay.
void Texture::ReplaceSurface(SDL_Surface* surface) {
    surface = ToRgba(surface);
    if (surface == nullptr) {
        return;
    }
    SDL_FreeSurface(_surface);
    _surface = surface;
    ++_version;
}

} // namespace Engine
