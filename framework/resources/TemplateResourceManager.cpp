#include "framework/resources/TemplateResourceManager.h"

namespace KorvFramework {

std::string TemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/").append(resourceName);
}

} // namespace KorvFramework
