/*
 * Stores a frame's draw calls as copies in three growing arrays, so that the frame can be replayed
 * later or compared with another. Begin empties the record and sets background and view, Add
 * appends one batch, and SameAs compares two finished records.
 */
#include "engine/render/FrameRecord.h"

#include <algorithm>

namespace Engine {

namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameBatch(const FrameRecord::Batch& a, const FrameRecord::Batch& b) {
    // Textures compare by identity and version, not by pixels. The clip rectangle counts just when
    // both batches are clipped.
    return a.texture == b.texture && a.textureVersion == b.textureVersion && a.firstVertex == b.firstVertex &&
           a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
           a.clipped == b.clipped && (!a.clipped || SameRect(a.clip, b.clip));
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

} // namespace

void FrameRecord::Begin(Color32 background, SDL_Rect view) {
    Clear();
    _background = background;
    _view = view;
}

void FrameRecord::Clear() {
    _batches.clear();
    _vertices.clear();
    _indices.clear();
}

void FrameRecord::Add(const Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount, const SDL_Rect* clip) {
    Batch batch;
    if (texture != nullptr) {
        // The texture must already be owned by a shared_ptr, or shared_from_this throws.
        batch.texture = texture->shared_from_this();
        batch.textureVersion = texture->Version();
    }
    // The offsets are taken before the data is appended: after a batch of 4 vertices the next one
    // starts at 4. Indices are stored unchanged and stay relative to their own batch.
    batch.firstVertex = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    batch.vertexCount = vertexCount;
    batch.firstIndex = static_cast<int>(_indices.size());
    batch.indexCount = indexCount;
    _indices.insert(_indices.end(), indices, indices + indexCount);
    if (clip != nullptr) {
        batch.clipped = true;
        batch.clip = *clip;
    }
    _batches.push_back(std::move(batch));
}

bool FrameRecord::SameAs(const FrameRecord& other) const {
    // The cheap comparisons run first, and passing both ends to std::equal makes records of
    // different lengths unequal.
    return _background == other._background && SameRect(_view, other._view) &&
           std::equal(_batches.begin(), _batches.end(), other._batches.begin(), other._batches.end(),
                      SameBatch) &&
           std::equal(_vertices.begin(), _vertices.end(), other._vertices.begin(), other._vertices.end(),
                      SameVertex) &&
           std::equal(_indices.begin(), _indices.end(), other._indices.begin(), other._indices.end());
}

} // namespace Engine
