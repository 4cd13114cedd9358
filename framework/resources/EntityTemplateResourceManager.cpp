#include "framework/resources/EntityTemplateResourceManager.h"

namespace KorvFramework {

std::string EntityTemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/Entity/").append(resourceName);
}

} // namespace KorvFramework
