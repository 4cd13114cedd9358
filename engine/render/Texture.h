#pragma once

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace Engine {

// Pixels in memory (RGBA, 8 bits per channel). Renderers upload them on first draw and again after
// each change, which Version() tells apart. Always owned by a shared_ptr, so a renderer can keep one
// alive while a recorded frame still refers to it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Takes ownership of the surface and converts it to 32-bit RGBA; null gives null.
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const;
    int Height() const;
    SDL_Surface* Surface() const { return _surface; }
    std::uint64_t Version() const { return _version; }
    void ReplaceSurface(SDL_Surface* surface);
    // Renderers keep a weak reference to tell a dead texture from a new one at the same address.
    const std::shared_ptr<int>& Token() const { return _token; }

private:
    explicit Texture(SDL_Surface* surface) : _surface(surface) {}

    SDL_Surface* _surface = nullptr;
    std::uint64_t _version = 1;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
};

} // namespace Engine
