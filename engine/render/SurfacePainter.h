#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

struct SDL_Surface;

namespace Engine {

// Draws straight onto a software target surface what SDL's software renderer would draw there, minus
// its per-call costs: gradient rows as plain fills, and stretched copies from a cache of each texture
// region already scaled to its on-screen size (made with SDL's own linear stretch, so the pixels are the
// same as SDL's scaled copy). The caller flushes the SDL renderer first. Main thread.
class SurfacePainter {
public:
    explicit SurfacePainter(SDL_Surface* target) : _target(target) {}
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    // What later calls may touch: the view, within it the clip (view pixels) when there is one.
    void SetClip(const SDL_Rect& view, const SDL_Rect* clip);
    // An opaque vertical gradient over area (view pixels), one row fill per pixel row.
    void FillOpaqueGradient(const SDL_FRect& area, SDL_Color top, SDL_Color bottom);
    // The source rectangle of the texture stretched onto dst (view pixels), tinted and blended. Returns
    // false, drawing nothing, when the copy is not stretched or the clip would cut it.
    bool CopyStretched(const Texture& texture, const SDL_Rect& source, const SDL_FRect& dst, SDL_Color tint);
    // Once per frame: forgets scaled regions unused for a while or whose texture is gone.
    void EndFrame();

    std::size_t CachedBytes() const { return _cachedBytes; }

private:
    struct Scaled {
        const Texture* texture = nullptr;
        std::weak_ptr<int> token;
        std::uint64_t version = 0;
        SDL_Rect source{};
        int width = 0, height = 0;
        SDL_Surface* pixels = nullptr;
        std::uint64_t lastUsed = 0;
    };

    Scaled* Find(const Texture& texture, const SDL_Rect& source, int width, int height);
    void Forget(std::size_t index);

    SDL_Surface* _target;
    SDL_Rect _view{};
    SDL_Rect _clip{};
    std::vector<Scaled> _scaled;
    std::size_t _cachedBytes = 0;
    std::uint64_t _frame = 0;
};

} // namespace Engine
