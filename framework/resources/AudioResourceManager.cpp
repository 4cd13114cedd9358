#include "framework/resources/AudioResourceManager.h"

namespace KorvFramework {

std::string AudioResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Audio/").append(resourceName);
}

} // namespace KorvFramework
