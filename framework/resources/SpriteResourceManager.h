#pragma once

#include "engine/render/Sprite.h"
#include "framework/resources/ResourceManager.h"

namespace KorvFramework {

// Images below "Images/".
class SpriteResourceManager : public ResourceManager<Engine::Sprite> {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
