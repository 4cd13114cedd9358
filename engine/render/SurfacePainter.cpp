/*
 * Draws vertical gradients and stretched texture copies straight onto the target surface. SetClip
 * stores the view offset and clip that the drawing calls rely on, so it has to run before them. A
 * stretched copy is looked up by texture, source and size, scaled and stored on a miss, then
 * blitted with its tint. EndFrame advances the counter that stamps those entries and drops stale
 * ones, while a running byte count caps their memory.
 */
#include "engine/render/SurfacePainter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace Engine {

namespace {

// Scaled regions kept at most, and how many frames an unused one survives.
constexpr std::size_t kMaxCachedBytes = 32u << 20;
constexpr std::uint64_t kUnusedFrames = 120;

bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

} // namespace

SurfacePainter::~SurfacePainter() {
    for (Scaled& s : _scaled) {
        SDL_FreeSurface(s.pixels);
    }
}

void SurfacePainter::SetClip(const SDL_Rect& view, const SDL_Rect* clip) {
    _view = view;
    _clip = view;
    if (clip != nullptr) {
        const SDL_Rect shifted{clip->x + view.x, clip->y + view.y, clip->w, clip->h};
        // With no overlap the clip becomes an empty rectangle, so fills draw nothing and
        // CopyStretched refuses.
        if (!SDL_IntersectRect(&view, &shifted, &_clip)) {
            _clip = {view.x, view.y, 0, 0};
        }
    }
    SDL_SetClipRect(_target, &_clip);
}

void SurfacePainter::FillOpaqueGradient(const SDL_FRect& area, SDL_Color top, SDL_Color bottom) {
    // Rows as SDL's renderer places a one-pixel rectangle fill: truncated corner, at least one wide.
    const int x = static_cast<int>(area.x) + _view.x;
    const int w = std::max(static_cast<int>(area.w), 1);
    const int y0 = static_cast<int>(std::floor(area.y)), y1 = static_cast<int>(std::ceil(area.y + area.h));
    for (int y = y0; y < y1; ++y) {
        // Sampled at the row's centre: for y 10 and height 4, t runs 0.125, 0.375, 0.625, 0.875,
        // so a channel going from 0 to 200 gives 25, 75, 125, 175. A zero height takes the top
        // colour.
        const float t =
            area.h > 0 ? std::clamp((static_cast<float>(y) + 0.5f - area.y) / area.h, 0.0f, 1.0f) : 0.0f;
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        const SDL_Rect row{x, y + _view.y, w, 1};
        SDL_FillRect(_target, &row,
                     SDL_MapRGBA(_target->format, mix(top.r, bottom.r), mix(top.g, bottom.g),
                                 mix(top.b, bottom.b), 255));
    }
}

bool SurfacePainter::CopyStretched(const Texture& texture, const SDL_Rect& source, const SDL_FRect& dst,
                                   SDL_Color tint) {
    SDL_Rect to{static_cast<int>(dst.x) + _view.x, static_cast<int>(dst.y) + _view.y, static_cast<int>(dst.w),
                static_cast<int>(dst.h)};
    SDL_Surface* from = texture.Surface();
    const SDL_Rect whole{0, 0, from->w, from->h};
    // A clipped stretch scales a cut source rectangle; leave that, and unscaled copies, to SDL. The clip
    // lies within the target, so an uncut copy is on it.
    if ((to.w == source.w && to.h == source.h) || to.w <= 0 || to.h <= 0 || !Inside(to, _clip) ||
        !Inside(source, whole) || source.w <= 0 || source.h <= 0 || to.w > 0xFFFF || to.h > 0xFFFF) {
        return false;
    }
    Scaled* scaled = Find(texture, source, to.w, to.h);
    if (scaled == nullptr) {
        const std::size_t bytes = static_cast<std::size_t>(to.w) * static_cast<std::size_t>(to.h) * 4;
        // A full cache evicts nothing here; the caller has to draw the copy another way. Four
        // regions of 1920x1080 take 33,177,600 bytes and fit in 33,554,432, a fifth does not.
        if (_cachedBytes + bytes > kMaxCachedBytes) {
            return false;
        }
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, from->format->format);
        if (pixels == nullptr) {
            return false;
        }
        SDL_Rect src = source;
        if (SDL_SoftStretchLinear(from, &src, pixels, nullptr) != 0) {
            SDL_FreeSurface(pixels);
            return false;
        }
        _scaled.push_back({&texture, texture.Token(), texture.Version(), source, to.w, to.h, pixels, 0});
        _cachedBytes += bytes;
        // Taken after push_back, which may move the entries.
        scaled = &_scaled.back();
    }
    scaled->lastUsed = _frame;
    // The tint is applied at blit time, so one scaled copy serves all tints. The surface keeps
    // these settings, hence they are set again for each draw.
    SDL_SetSurfaceColorMod(scaled->pixels, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(scaled->pixels, tint.a);
    SDL_SetSurfaceBlendMode(scaled->pixels, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(scaled->pixels, nullptr, _target, &to);
    return true;
}

// The address alone could match a new texture at a dead one's place. Neither token ordering before
// the other means both share one owner, so it is the same texture.
SurfacePainter::Scaled* SurfacePainter::Find(const Texture& texture, const SDL_Rect& source, int width,
                                             int height) {
    for (std::size_t i = 0; i < _scaled.size();) {
        Scaled& s = _scaled[i];
        if (s.texture == &texture && s.width == width && s.height == height &&
            SDL_RectEquals(&s.source, &source) && !s.token.owner_before(texture.Token()) &&
            !texture.Token().owner_before(s.token)) {
            if (s.version == texture.Version()) {
                return &s;
            }
            // The pixels changed since: scale them again.
            Forget(i);
            // Forget moved another entry into slot i, so i stays put to examine it.
            continue;
        }
        ++i;
    }
    return nullptr;
}

// Fills the gap with the last entry, so order is not kept and pointers to entries go stale. The
// size subtracted must match what CopyStretched added.
void SurfacePainter::Forget(std::size_t index) {
    Scaled& s = _scaled[index];
    _cachedBytes -= static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4;
    SDL_FreeSurface(s.pixels);
    if (index + 1 != _scaled.size()) {
        s = std::move(_scaled.back());
    }
    _scaled.pop_back();
}

void SurfacePainter::EndFrame() {
    ++_frame;
    for (std::size_t i = 0; i < _scaled.size();) {
        const Scaled& s = _scaled[i];
        // An entry last used in frame 10 survives until the counter reaches 131, as 131 - 10
        // exceeds 120.
        if (s.token.expired() || _frame - s.lastUsed > kUnusedFrames) {
            Forget(i);
        } else {
            ++i;
        }
    }
}

} // namespace Engine
