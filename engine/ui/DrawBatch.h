#pragma once

#include <cstdint>

namespace Engine {

class Texture;

// A run of a graphic's indices drawn with one texture (none: vertex colours only).
struct DrawBatch {
    const Texture* texture = nullptr;
    std::int32_t firstIndex = 0;
    std::int32_t indexCount = 0;
};

} // namespace Engine
