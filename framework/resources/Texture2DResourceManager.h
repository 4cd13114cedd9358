#pragma once

#include "engine/render/Texture.h"
#include "framework/resources/ResourceManager.h"

namespace KorvFramework {

// Textures below "Textures/".
class Texture2DResourceManager : public ResourceManager<Engine::Texture> {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
