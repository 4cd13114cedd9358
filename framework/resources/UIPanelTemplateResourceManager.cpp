#include "framework/resources/UIPanelTemplateResourceManager.h"

namespace KorvFramework {

std::string UIPanelTemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/").append(resourceName);
}

} // namespace KorvFramework
