#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Engine {

// A region of a texture drawn as an image. One pixel is one interface unit. The border (left,
// bottom, right, top in pixels) marks the edges a sliced image keeps unscaled.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture) {
        if (!texture) {
            return nullptr;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
        sprite->texture = std::move(texture);
        return sprite;
    }
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

} // namespace Engine
