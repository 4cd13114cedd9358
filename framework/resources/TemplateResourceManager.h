#pragma once

#include "engine/resources/Template.h"
#include "framework/resources/ResourceManager.h"

namespace KorvFramework {

// Screen templates below "Prefabs/". Releasing one drops the template, never the objects built from it.
class TemplateResourceManager : public ResourceManager<const Engine::Template> {
public:
    std::string GetResourcePath(std::string_view resourceName) const override;
};

} // namespace KorvFramework
