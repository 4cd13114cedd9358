#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/SurfacePainter.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;
struct SDL_Color;

namespace Engine {

class Window;

// Draws triangles onto a window or onto an off-screen surface. The off-screen kind is SDL's
// software renderer on a surface in memory and needs no display at all. Textures are uploaded on
// first use and again when their pixels change. Main thread.
//
// Both kinds record a frame and draw it when it is finished (Present, Capture, or the next BeginFrame).
// A frame equal to the one already on the surface (off-screen) or already shown in the window, which
// the system has not exposed or resized since, is neither drawn nor presented again, so a still screen
// costs only its recording. Only this class draws on that target.
class Renderer {
public:
    // Both throw RenderError.
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    static std::unique_ptr<Renderer> CreateForWindow(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Handle() const { return _renderer; }
    bool IsOffscreen() const { return _surface != nullptr; }
    // The drawing area in pixels: the surface, or the window's game view.
    Rect ViewRect() const;

    // Starts a frame: clears the whole target and limits drawing to the view.
    void BeginFrame(Color background);
    // Triangles in view pixels; clip (view pixels) may be null. The texture must be owned by a shared_ptr.
    void DrawGeometry(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, const Rect* clip);
    // Finishes the frame: shows it in the window, or draws it onto the off-screen surface. Answers
    // whether anything was drawn (false: the frame equals the one already shown).
    bool Present();
    // Frames drawn and frames found equal to the last one drawn (so not drawn again).
    std::uint64_t FramesDrawn() const { return _framesDrawn; }
    std::uint64_t FramesReused() const { return _framesReused; }

    // The view's pixels with the frame so far drawn (RGBA).
    std::shared_ptr<Texture> Capture();
    // Throws RenderError naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& path);

private:
    // What a source rectangle of a texture holds, found once per upload: a single colour lets a
    // stretched copy become a plain fill.
    struct Region {
        SDL_Rect source{};
        bool uniform = false;
        SDL_Color color{};
    };
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<int> token;
        std::vector<Region> regions;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, Window* window)
        : _renderer(renderer), _surface(surface), _window(window) {}
    Upload* UploadFor(const Texture& texture);
    // Sets the viewport to the view, filling it unless the frame's first batch covers it anyway.
    void ClearTarget(Color32 background, bool fill = true);
    bool CoversView(const FrameRecord::Batch& batch) const;
    void DrawNow(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                 int indexCount, const SDL_Rect* clip);
    // Draws the recorded frame onto the target unless it equals the one already shown there (force:
    // draw anyway); answers whether it drew.
    bool FinishRecording(bool force = false);
    // Draws axis-aligned single-colour quads with the much faster rectangle copy and fill paths;
    // returns false (drawing nothing) when the triangles are not such quads.
    bool DrawAsRectangles(const Texture* texture, Upload* upload, const SDL_Vertex* vertices, int vertexCount,
                          const int* indices, int indexCount);
    const Region& RegionOf(const Texture& texture, Upload& upload, const SDL_Rect& source);
    void PurgeDeadTextures();
    void FillGradient(const SDL_FRect& area, SDL_Color top, SDL_Color bottom);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    Window* _window = nullptr;
    std::unordered_map<const Texture*, Upload> _uploads;
    unsigned _framesSincePurge = 0;
    bool _software = false;
    // Off-screen only: direct drawing on the surface, and the clip of the batch being drawn.
    std::unique_ptr<SurfacePainter> _painter;
    const SDL_Rect* _drawClip = nullptr;
    // The frame being recorded and the one on the surface or shown in the window.
    bool _recording = false;
    bool _surfaceHoldsLast = false;
    FrameRecord _frame;
    FrameRecord _last;
    std::uint64_t _framesDrawn = 0;
    std::uint64_t _framesReused = 0;
};

} // namespace Engine
