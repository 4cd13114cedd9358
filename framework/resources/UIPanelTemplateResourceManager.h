#pragma once

#include "framework/resources/TemplateResourceManager.h"

namespace KorvFramework {

// Panel templates, below "Prefabs/" like every screen template.
class UIPanelTemplateResourceManager : public TemplateResourceManager {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
