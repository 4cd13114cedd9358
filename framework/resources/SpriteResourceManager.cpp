#include "framework/resources/SpriteResourceManager.h"

namespace KorvFramework {

std::string SpriteResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Images/").append(resourceName);
}

} // namespace KorvFramework
