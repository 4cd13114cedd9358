#pragma once

#include "engine/resources/AudioClip.h"
#include "framework/resources/ResourceManager.h"

namespace KorvFramework {

// Sound clips below "Audio/".
class AudioResourceManager : public ResourceManager<Engine::AudioClip> {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
