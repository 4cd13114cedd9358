#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string_view>

namespace KorvFramework::Extensions {

class StringSpriteExtension {
public:
    StringSpriteExtension() = delete;

    // The image at "Images/" + name through the sprite manager (cached). Null when it is missing
    // (logged by the manager) or before the entry object exists (logged here).
    static std::shared_ptr<Engine::Sprite> ToSprite(std::string_view name);
};

} // namespace KorvFramework::Extensions
