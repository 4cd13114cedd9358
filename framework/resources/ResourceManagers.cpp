// The typed managers differ only by their folder below the resource root.
#include "framework/resources/AudioResourceManager.h"
#include "framework/resources/EntityTemplateResourceManager.h"
#include "framework/resources/SpriteResourceManager.h"
#include "framework/resources/TemplateResourceManager.h"
#include "framework/resources/Texture2DResourceManager.h"
#include "framework/resources/UIPanelTemplateResourceManager.h"
#include "framework/resources/UITemplateResourceManager.h"

namespace KorvFramework {

std::string AudioResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Audio/").append(resourceName);
}

std::string EntityTemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/Entity/").append(resourceName);
}

std::string SpriteResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Images/").append(resourceName);
}

std::string TemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/").append(resourceName);
}

std::string Texture2DResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Textures/").append(resourceName);
}

std::string UIPanelTemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/").append(resourceName);
}

std::string UITemplateResourceManager::GetResourcePath(std::string_view resourceName) const {
    return std::string("Prefabs/UI/").append(resourceName);
}

} // namespace KorvFramework
