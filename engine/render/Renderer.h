#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>
#include <unordered_map>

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
    // Triangles in view pixels; clip (view pixels) may be null.
    void DrawGeometry(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, const Rect* clip);
    void Present();

    // The view's pixels as they are now (RGBA).
    std::shared_ptr<Texture> Capture() const;
    // Throws RenderError naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& path) const;

private:
    struct Upload {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::weak_ptr<int> token;
    };

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface, Window* window)
        : _renderer(renderer), _surface(surface), _window(window) {}
    SDL_Texture* TextureFor(const Texture& texture);
    // Draws axis-aligned single-colour quads with the much faster rectangle copy and fill paths;
    // returns false (drawing nothing) when the triangles are not such quads.
    bool DrawAsRectangles(const Texture* texture, SDL_Texture* sdlTexture, const SDL_Vertex* vertices,
                          int vertexCount, const int* indices, int indexCount);
    void PurgeDeadTextures();
    void FillGradient(const SDL_FRect& area, SDL_Color top, SDL_Color bottom);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;
    Window* _window = nullptr;
    std::unordered_map<const Texture*, Upload> _uploads;
    unsigned _framesSincePurge = 0;
};

} // namespace Engine
