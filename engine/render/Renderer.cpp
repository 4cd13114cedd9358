/*
 * Records a frame's triangle batches and draws them through SDL when the frame is finished, unless
 * an equal frame is already showing. BeginFrame opens the recording, DrawGeometry adds to it, and
 * Present or Capture closes it through FinishRecording, which clears the target and replays the
 * batches with DrawNow. DrawNow uploads textures on demand and turns meshes made of axis-aligned
 * quads into rectangle fills and copies, leaving the rest to SDL's triangle drawing. An off-screen
 * renderer also has a painter that writes straight into the same surface, so SDL's queued commands
 * are flushed before it runs.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderError.h"
#include "engine/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

namespace {

SDL_Rect ToSdl(const Rect& r) {
    // Rounds outwards, so partly covered pixels are included. A rect from x 1.5 with width 2 ends
    // at 3.5 and becomes 1 to 4, three pixels wide; rounding the width alone would lose one.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)),
              y1 = static_cast<int>(std::ceil(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        throw RenderError(std::string("cannot make an off-screen surface: ") + SDL_GetError());
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        SDL_FreeSurface(surface);
        throw RenderError(std::string("cannot make the software renderer: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // The result takes over both the SDL renderer and the surface, and its destructor frees them.
    // The painter gets the same surface, so both draw into one image.
    auto result = std::unique_ptr<Renderer>(new Renderer(renderer, surface, nullptr));
    result->_software = true;
    result->_painter = std::make_unique<SurfacePainter>(surface);
    return result;
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(Window& window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        // Without a usable graphics driver the window still gets a renderer, drawn by the
        // processor.
        renderer = SDL_CreateRenderer(window.Handle(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        throw RenderError(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    auto result = std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, &window));
    SDL_RendererInfo info;
    // Asks the renderer what it really is, because the first attempt may have failed. The flag
    // decides whether DrawAsRectangles looks for single-coloured texture regions.
    result->_software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return result;
}

Renderer::~Renderer() {
    // The textures go first, because destroying an SDL renderer frees its textures too and would
    // leave these pointers dangling. The surface goes last, since the software renderer draws into
    // it.
    for (auto& [key, upload] : _uploads) {
        SDL_DestroyTexture(upload.texture);
    }
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
}

Rect Renderer::ViewRect() const {
    if (_window != nullptr) {
        return _window->ViewRect();
    }
    return {0, 0, static_cast<float>(_surface->w), static_cast<float>(_surface->h)};
}

void Renderer::BeginFrame(Color background) {
    // With red 200 and alpha 128 the stored red is 200 * 128 / 255 = 100, and the stored alpha is
    // 255, so the fill needs no blending.
    Color32 c = Color32::FromColor(background);
    // The background lands on a black target: store what blending it there gives.
    c = {static_cast<Uint8>(c.r * c.a / 255), static_cast<Uint8>(c.g * c.a / 255),
         static_cast<Uint8>(c.b * c.a / 255), 255};
    // Uploads of textures that have died are swept once in 120 begun frames, which spares the
    // other frames the walk over the map.
    if (++_framesSincePurge >= 120) {
        PurgeDeadTextures();
    }
    // A frame that was begun but not presented is finished first, so that its drawing reaches the
    // target before the record is reused.
    if (_recording) {
        FinishRecording(_window != nullptr);
    }
    _frame.Begin(c, ToSdl(ViewRect()));
    _recording = true;
}

void Renderer::ClearTarget(Color32 background, bool fill) {
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    const SDL_Rect view = ToSdl(ViewRect());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // When the view leaves margins in the output they are cleared to black, as the fill below
    // stays inside the viewport.
    if (view.x > 0 || view.y > 0 || view.x + view.w < width || view.y + view.h < height) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    // From here on coordinates count from the view's corner, which is what the recorded vertices
    // and clips expect.
    SDL_RenderSetViewport(_renderer, &view);
    if (!fill) {
        return;
    }
    // Opaque, so no blending: the software fill then runs at memory speed.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool Renderer::FinishRecording(bool force) {
    // Recording ends before the replay, so a finished frame cannot be finished a second time.
    _recording = false;
    // A window the system exposed or resized lost its pixels: its next frame is drawn in full.
    const bool damaged = _window != nullptr && _window->TakeDamage();
    // Skipping needs a target that still shows the last frame, and a new frame equal to it.
    // Clearing the record then lets go of the textures it kept alive.
    if (!force && !damaged && _surfaceHoldsLast && _frame.SameAs(_last)) {
        ++_framesReused;
        _frame.Clear();
        return false;
    }
    const auto& batches = _frame.Batches();
    // The background fill is left out when the first batch would paint over all of it.
    ClearTarget(_frame.Background(), batches.empty() || !CoversView(batches.front()));
    for (const FrameRecord::Batch& batch : batches) {
        DrawNow(batch.texture.get(), _frame.Vertices(batch), batch.vertexCount, _frame.Indices(batch),
                batch.indexCount, batch.clipped ? &batch.clip : nullptr);
    }
    // SDL may hold commands back in a queue; flushing puts them on the target before anyone reads
    // it or the painter writes to it.
    SDL_RenderFlush(_renderer);
    if (_painter != nullptr) {
        _painter->EndFrame();
    }
    // The drawn frame stays as the reference; the old one's buffers take the next recording.
    std::swap(_frame, _last);
    _frame.Clear();
    // A window shows the frame only once it is presented.
    _surfaceHoldsLast = _window == nullptr;
    ++_framesDrawn;
    return true;
}

Renderer::Upload* Renderer::UploadFor(const Texture& texture) {
    // The key is the texture's address, which a new texture can take over after the old one dies.
    // The token tells the two apart, and the version tells whether the same texture has changed
    // since its upload.
    Upload& upload = _uploads[&texture];
    const auto token = upload.token.lock();
    if (upload.texture != nullptr && token == texture.Token() && upload.version == texture.Version()) {
        return &upload;
    }
    if (upload.texture != nullptr) {
        SDL_DestroyTexture(upload.texture);
    }
    // The regions describe the old pixels, so they go along with the old upload.
    upload.regions.clear();
    upload.texture = SDL_CreateTextureFromSurface(_renderer, texture.Surface());
    if (upload.texture != nullptr) {
        SDL_SetTextureBlendMode(upload.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(upload.texture, SDL_ScaleModeLinear);
    }
    upload.version = texture.Version();
    upload.token = texture.Token();
    // After a failed upload the entry stays with a null texture, so the next draw tries again.
    return upload.texture != nullptr ? &upload : nullptr;
}

void Renderer::PurgeDeadTextures() {
    _framesSincePurge = 0;
    for (auto it = _uploads.begin(); it != _uploads.end();) {
        // The upload holds its token weakly, so it does not keep a texture alive; an expired token
        // means the SDL copy has no further use.
        if (it->second.token.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _uploads.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::DrawGeometry(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount, const Rect* clip) {
    if (vertexCount <= 0 || indexCount <= 0) {
        return;
    }
    SDL_Rect clipRect{};
    if (clip != nullptr) {
        clipRect = ToSdl(*clip);
        // An empty clip hides everything, so nothing is recorded.
        if (clipRect.w <= 0 || clipRect.h <= 0) {
            return;
        }
    }
    if (_recording) {
        // The record copies the vertices and indices, so the caller may reuse its buffers as soon
        // as this returns.
        _frame.Add(texture, vertices, vertexCount, indices, indexCount,
                   clip != nullptr ? &clipRect : nullptr);
        return;
    }
    // Drawn outside a frame: the surface no longer shows the last recorded frame alone.
    _surfaceHoldsLast = false;
    DrawNow(texture, vertices, vertexCount, indices, indexCount, clip != nullptr ? &clipRect : nullptr);
}

void Renderer::DrawNow(const Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, const SDL_Rect* clip) {
    // A null clip switches clipping off, which also removes the one left by the previous batch.
    SDL_RenderSetClipRect(_renderer, clip);
    // The painter bypasses SDL and its clip, so it is given this one. The pointer belongs to the
    // caller and is good for this draw alone.
    _drawClip = clip;
    Upload* upload = texture != nullptr ? UploadFor(*texture) : nullptr;
    // A texture that could not be uploaded draws nothing; going on with null would paint its quads
    // as plain colour.
    if (texture != nullptr && upload == nullptr) {
        return;
    }
    SDL_Texture* sdlTexture = upload != nullptr ? upload->texture : nullptr;
    if (!DrawAsRectangles(texture, upload, vertices, vertexCount, indices, indexCount)) {
        SDL_RenderGeometry(_renderer, sdlTexture, vertices, vertexCount, indices, indexCount);
    }
}

namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The rectangle two triangles cover, when they are exactly an axis-aligned quad of one colour
// whose texture coordinates run along the axes.
bool QuadOf(const SDL_Vertex* vertices, int vertexCount, const int* six, SDL_FRect& dst, SDL_FRect& uv,
            bool& flipX, bool& flipY, SDL_Color& color, SDL_Color* bottom = nullptr) {
    // Collects the distinct vertices of the two triangles. Indices 0, 1, 2, 2, 3, 0 give the four
    // corners 0, 1, 2, 3; a fifth distinct vertex means this is no quad.
    int corners[4];
    int count = 0;
    for (int i = 0; i < 6; ++i) {
        const int index = six[i];
        if (index < 0 || index >= vertexCount) {
            return false;
        }
        bool seen = false;
        for (int j = 0; j < count; ++j) {
            seen = seen || corners[j] == index;
        }
        if (!seen) {
            if (count == 4) {
                return false;
            }
            corners[count++] = index;
        }
    }
    if (count != 4) {
        return false;
    }
    const SDL_Vertex& v0 = vertices[corners[0]];
    float x0 = v0.position.x, x1 = x0, y0 = v0.position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        const SDL_Vertex& v = vertices[corners[i]];
        // Differing colours are let through when the caller asks for a bottom colour; the gradient
        // test further down judges them then.
        if (!SameColor(v.color, v0.color) && bottom == nullptr) {
            return false;
        }
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    // Every corner on the box's corners, with its texture coordinate tied to its corner.
    float u0 = 0, u1 = 0, w0 = 0, w1 = 0;
    bool haveU0 = false, haveU1 = false, haveV0 = false, haveV1 = false;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = vertices[corners[i]];
        // Exact comparison works because the box edges are copies of vertex coordinates. A rotated
        // quad has corners off the box and is refused.
        const bool left = v.position.x == x0, top = v.position.y == y0;
        if ((!left && v.position.x != x1) || (!top && v.position.y != y1)) {
            return false;
        }
        float& u = left ? u0 : u1;
        bool& haveU = left ? haveU0 : haveU1;
        float& w = top ? w0 : w1;
        bool& haveV = top ? haveV0 : haveV1;
        // Both left corners must share one u and both top corners one v, and likewise right and
        // bottom. A texture turned by 90 degrees breaks this and goes to the triangle path.
        if ((haveU && u != v.tex_coord.x) || (haveV && w != v.tex_coord.y)) {
            return false;
        }
        u = v.tex_coord.x;
        w = v.tex_coord.y;
        haveU = haveV = true;
    }
    if (bottom != nullptr) {
        // A vertical gradient: the two top corners share a colour, and so do the two bottom ones.
        const SDL_Color* topColor = nullptr;
        const SDL_Color* bottomColor = nullptr;
        for (int i = 0; i < 4; ++i) {
            const SDL_Vertex& v = vertices[corners[i]];
            const SDL_Color*& slot = v.position.y == y0 ? topColor : bottomColor;
            if (slot != nullptr && !SameColor(*slot, v.color)) {
                return false;
            }
            slot = &v.color;
        }
        color = *topColor;
        *bottom = *bottomColor;
    } else {
        color = v0.color;
    }
    dst = {x0, y0, x1 - x0, y1 - y0};
    // A mirrored quad has the smaller u on its right side. The uv rect keeps positive sizes and
    // the flags carry the mirroring, because an SDL source rectangle cannot express it.
    flipX = u1 < u0;
    flipY = w1 < w0;
    uv = {std::min(u0, u1), std::min(w0, w1), std::abs(u1 - u0), std::abs(w1 - w0)};
    return true;
}

} // namespace

void Renderer::FillGradient(const SDL_FRect& area, SDL_Color top, SDL_Color bottom) {
    const bool opaque = top.a == 255 && bottom.a == 255;
    if (opaque && _painter != nullptr) {
        // Queued SDL drawing must land first, or it would later cover what the painter writes now.
        SDL_RenderFlush(_renderer);
        _painter->SetClip(ToSdl(ViewRect()), _drawClip);
        _painter->FillOpaqueGradient(area, top, bottom);
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int y0 = static_cast<int>(std::floor(area.y)), y1 = static_cast<int>(std::ceil(area.y + area.h));
    for (int y = y0; y < y1; ++y) {
        // The mix is taken at the middle of each pixel row. For 4 rows from 0 to 200, t is 0.125,
        // 0.375, 0.625 and 0.875, giving 25, 75, 125 and 175. The clamp holds rows that stick out
        // past the area at the end colours.
        const float t =
            area.h > 0 ? std::clamp((static_cast<float>(y) + 0.5f - area.y) / area.h, 0.0f, 1.0f) : 0.0f;
        auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        SDL_SetRenderDrawColor(_renderer, mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                               mix(top.a, bottom.a));
        const SDL_FRect row{area.x, static_cast<float>(y), area.w, 1};
        SDL_RenderFillRectF(_renderer, &row);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

const Renderer::Region& Renderer::RegionOf(const Texture& texture, Upload& upload, const SDL_Rect& source) {
    // The scan below visits texels one by one, so its answer is kept with the upload for the next
    // draw of the same source rectangle.
    for (const Region& region : upload.regions) {
        if (region.source.x == source.x && region.source.y == source.y && region.source.w == source.w &&
            region.source.h == source.h) {
            return region;
        }
    }
    Region& region = upload.regions.emplace_back();
    region.source = source;
    SDL_Surface* surface = texture.Surface();
    // A rectangle that leaves the surface, or a surface that must be locked, is not scanned. Its
    // entry is still stored, so the check is not repeated.
    if (source.x < 0 || source.y < 0 || source.x + source.w > surface->w ||
        source.y + source.h > surface->h || SDL_MUSTLOCK(surface)) {
        return region;
    }
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    Uint32 first;
    // memcpy reads four bytes as one number without relying on the alignment of the pixel data.
    std::memcpy(&first, pixels + source.y * surface->pitch + source.x * 4, 4);
    region.uniform = true;
    // The scan stops at the first texel that differs. The colour stored below is that of the first
    // texel, and so speaks for the region just when uniform is set.
    for (int y = source.y; y < source.y + source.h && region.uniform; ++y) {
        const Uint8* row = pixels + y * surface->pitch + source.x * 4;
        for (int x = 0; x < source.w; ++x) {
            Uint32 texel;
            std::memcpy(&texel, row + x * 4, 4);
            if (texel != first) {
                region.uniform = false;
                break;
            }
        }
    }
    // RGBA32 keeps the channels in memory order.
    const auto* bytes = reinterpret_cast<const Uint8*>(&first);
    region.color = {bytes[0], bytes[1], bytes[2], bytes[3]};
    return region;
}

bool Renderer::DrawAsRectangles(const Texture* texture, Upload* upload, const SDL_Vertex* vertices,
                                int vertexCount, const int* indices, int indexCount) {
    SDL_Texture* sdlTexture = upload != nullptr ? upload->texture : nullptr;
    // A quad takes two triangles, that is six indices, so other counts cannot be a list of quads.
    if (indexCount % 6 != 0) {
        return false;
    }
    // Check every quad first, so a mesh is drawn entirely by one path.
    SDL_Color bottom;
    for (int i = 0; i < indexCount; i += 6) {
        SDL_FRect dst, uv;
        bool fx, fy;
        SDL_Color c;
        if (!QuadOf(vertices, vertexCount, indices + i, dst, uv, fx, fy, c)) {
            // An untextured single quad with a vertical gradient fills row by row.
            if (sdlTexture != nullptr || indexCount != 6 ||
                !QuadOf(vertices, vertexCount, indices, dst, uv, fx, fy, c, &bottom)) {
                return false;
            }
            // In this call QuadOf put the top corners' colour in c and the lower ones' in bottom.
            FillGradient(dst, c, bottom);
            return true;
        }
    }
    for (int i = 0; i < indexCount; i += 6) {
        SDL_FRect dst, uv;
        bool flipX = false, flipY = false;
        SDL_Color c;
        QuadOf(vertices, vertexCount, indices + i, dst, uv, flipX, flipY, c);
        if (c.a == 0 || dst.w <= 0 || dst.h <= 0) {
            continue;
        }
        if (sdlTexture == nullptr) {
            // An opaque fill replaces the pixels, so blending would give the same result at a
            // higher cost.
            SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(_renderer, &dst);
            continue;
        }
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        // Converts uv to whole texels. Rounding absorbs float error: 0.25 of a 256 wide texture is
        // 64 even when the product comes out just below it.
        const SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                           static_cast<int>(std::lround(uv.w * tw)),
                           static_cast<int>(std::lround(uv.h * th))};
        if (src.w <= 0 || src.h <= 0) {
            continue;
        }
        // The pointer leads into the upload's region list, which may move when the list grows, so
        // it is used within this pass alone.
        const Region* flat = _software ? &RegionOf(*texture, *upload, src) : nullptr;
        const auto a = flat != nullptr ? static_cast<Uint8>(flat->color.a * c.a / 255) : Uint8{0};
        // Untinted translucent texels go through SDL's own per-pixel blend, whose rounding a fill
        // does not share; tinted ones and opaque results match a fill exactly.
        const bool tinted = (c.r & c.g & c.b & c.a) != 255;
        if (flat != nullptr && flat->uniform && (a == 255 || a == 0 || tinted)) {
            // One colour throughout: any stretch of it is that colour, so a fill gives the copy's
            // pixels (same blend arithmetic, same truncated rectangle) without scaling anything.
            if (a == 0 || static_cast<int>(dst.w) <= 0 || static_cast<int>(dst.h) <= 0) {
                continue;
            }
            const SDL_Color t = flat->color;
            SDL_SetRenderDrawBlendMode(_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>(t.r * c.r / 255),
                                   static_cast<Uint8>(t.g * c.g / 255), static_cast<Uint8>(t.b * c.b / 255),
                                   a);
            SDL_RenderFillRectF(_renderer, &dst);
            continue;
        }
        if (_painter != nullptr && !flipX && !flipY) {
            SDL_RenderFlush(_renderer);
            _painter->SetClip(ToSdl(ViewRect()), _drawClip);
            // The painter may decline a copy, and then SDL's own copy below draws it. Mirrored
            // quads go there directly.
            if (_painter->CopyStretched(*texture, src, dst, c)) {
                continue;
            }
        }
        // Colour and alpha modulation stay set on the SDL texture, so they are set again before
        // each copy.
        SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(sdlTexture, c.a);
        const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(_renderer, sdlTexture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // The fills above may have left blending off, and drawing that follows counts on it being on.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

bool Renderer::CoversView(const FrameRecord::Batch& batch) const {
    // A textured batch may have see-through texels and a clipped one may stop short, so neither
    // counts as cover. A false here costs a redundant fill, while a wrong true would leave old
    // pixels showing.
    if (batch.texture != nullptr || batch.clipped || batch.indexCount != 6) {
        return false;
    }
    // The data is read from the current record, so this must run before FinishRecording swaps the
    // records.
    const SDL_Vertex* vertices = _frame.Vertices(batch);
    SDL_FRect dst, uv;
    bool flipX, flipY;
    SDL_Color top, bottom;
    if (!QuadOf(vertices, batch.vertexCount, _frame.Indices(batch), dst, uv, flipX, flipY, top, &bottom) ||
        top.a != 255 || bottom.a != 255) {
        return false;
    }
    // The fill covers what truncating its corner and size gives; the gradient covers whole rows.
    const Rect view = ViewRect();
    // A cast to int cuts towards zero, so dst.x of -0.5 starts at pixel 0, while -1 or less would
    // start outside and end too early. The comparison is with 0 and not the view's corner, because
    // vertices are relative to the view.
    return dst.x > -1 && static_cast<int>(dst.x) == 0 && dst.y <= 0 &&
           static_cast<int>(dst.w) >= static_cast<int>(view.width) && dst.y + dst.h >= view.height;
}

bool Renderer::Present() {
    if (!_recording) {
        // Drawn outside a recorded frame: show what is there.
        if (_window != nullptr) {
            SDL_RenderPresent(_renderer);
        }
        return true;
    }
    const bool drawn = FinishRecording();
    // A skipped frame is not presented either, and the false result tells the caller so.
    if (drawn && _window != nullptr) {
        SDL_RenderPresent(_renderer);
        _surfaceHoldsLast = true;
        // A presented back buffer's pixels are undefined afterwards for most window back ends, so
        // the next frame is drawn in full; an equal one is skipped along with its present.
    }
    return drawn;
}

std::shared_ptr<Texture> Renderer::Capture() {
    // This ends the recording, so a Present after it shows the drawn frame without replaying it.
    if (_recording) {
        // A window's back buffer may not hold the last frame any more: draw it again to read it.
        FinishRecording(_window != nullptr);
    }
    const SDL_Rect view = ToSdl(ViewRect());
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, view.w, view.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out == nullptr) {
        throw RenderError(std::string("cannot capture the screen: ") + SDL_GetError());
    }
    SDL_RenderFlush(_renderer);
    // The viewport is the view, so reading the whole viewport gives exactly the game view.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        throw RenderError(std::string("cannot read the screen: ") + SDL_GetError());
    }
    return Texture::FromSurface(out);
}

void Renderer::SavePng(const std::filesystem::path& path) {
    const auto pixels = Capture();
    std::error_code ec;
    if (path.has_parent_path()) {
        // A failure to make the folder lands in ec and is not reported here; the write below then
        // fails and names the path.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (IMG_SavePNG(pixels->Surface(), path.c_str()) != 0) {
        throw RenderError("cannot write the screenshot " + path.string() + ": " + IMG_GetError());
    }
}

} // namespace Engine
