#pragma once

#include "framework/resources/TemplateResourceManager.h"

namespace KorvFramework {

// Interface element templates below "Prefabs/UI/".
class UITemplateResourceManager : public TemplateResourceManager {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
