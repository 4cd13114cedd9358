#pragma once

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

namespace Engine {

// Everything one frame draws, in order: the background and each triangle batch with its texture (kept
// alive until the record is cleared) at its current version, its vertices and its clip. Two equal records
// draw equal pixels, which lets a renderer skip a frame identical to the one already on its target.
// Clearing keeps the capacity, so recording a still screen allocates nothing.
class FrameRecord {
public:
    struct Batch {
        std::shared_ptr<const Texture> texture;
        std::uint64_t textureVersion = 0;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool clipped = false;
        SDL_Rect clip{};
    };

    void Begin(Color32 background, SDL_Rect view);
    void Add(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
             int indexCount, const SDL_Rect* clip);
    void Clear();

    Color32 Background() const { return _background; }
    const SDL_Rect& View() const { return _view; }
    const std::vector<Batch>& Batches() const { return _batches; }
    const SDL_Vertex* Vertices(const Batch& batch) const { return _vertices.data() + batch.firstVertex; }
    const int* Indices(const Batch& batch) const { return _indices.data() + batch.firstIndex; }

    bool SameAs(const FrameRecord& other) const;

private:
    Color32 _background;
    SDL_Rect _view{};
    std::vector<Batch> _batches;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

} // namespace Engine
