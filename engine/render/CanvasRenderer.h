#pragma once

#include "engine/core/Affine2.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <vector>

struct SDL_Vertex;

namespace Engine {

class Canvas;
class Graphic;
class Mesh;
class Texture;
class Renderer;
class SceneObject;

// Draws every canvas, lowest sorting order first, each tree in order (parents under children,
// earlier siblings under later ones), with canvas group alpha, RectMask clipping and selectable
// tints applied. Meshes come from the graphics' caches, so a still screen rebuilds nothing. A graphic
// with the OutlineEx material under a canvas that passes its channels is drawn with its outline.
class CanvasRenderer {
public:
    explicit CanvasRenderer(Renderer& renderer);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void DrawAll();
    void DrawCanvas(Canvas& canvas);
    // Graphics drawn by the last DrawAll.
    int DrawnGraphics() const { return _drawn; }

private:
    struct State {
        Affine2 toPixels;
        float scale = 1;
        float alpha = 1;
        bool clipped = false;
        Rect clip;
    };

    void DrawTree(SceneObject& object, State state, bool isRoot);
    void DrawGraphic(Graphic& graphic, const State& state);
    // The outline shader: each triangle's glyph, shrunk back to its own size, drawn in the outline
    // colour at offsets around the outline's radius, then in its own colours on top.
    void DrawOutlined(const Mesh& mesh, const Texture* texture, const Affine2& transform, const Color& tint,
                      const int* indices, int indexCount, const Rect* clip);

    std::vector<SDL_Vertex> _outlineVertices;
    std::vector<int> _outlineIndices;
    std::vector<SDL_Vertex> _glyphVertices;

    Renderer& _renderer;
    std::vector<SDL_Vertex> _vertices;
    int _drawn = 0;
};

} // namespace Engine
