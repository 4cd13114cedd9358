#include "framework/resources/UITemplateResourceManager.h"

namespace KorvFramework {

std::string UITemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/UI/").append(resourceName);
}

} // namespace KorvFramework
