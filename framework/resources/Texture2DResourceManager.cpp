#include "framework/resources/Texture2DResourceManager.h"

namespace KorvFramework {

std::string Texture2DResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Textures/").append(resourceName);
}

} // namespace KorvFramework
