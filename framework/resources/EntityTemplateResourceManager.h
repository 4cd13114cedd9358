#pragma once

#include "framework/resources/TemplateResourceManager.h"

namespace KorvFramework {

// Entity templates below "Prefabs/Entity/".
class EntityTemplateResourceManager : public TemplateResourceManager {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
