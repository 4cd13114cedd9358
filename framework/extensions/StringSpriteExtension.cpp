/*
 * Looks up a sprite by name through the entry object's resource manager; while there is no manager
 * it logs an error and gives null, so callers must handle null.
 */
#include "framework/extensions/StringSpriteExtension.h"

#include "engine/core/Log.h"
#include "framework/KorvEntry.h"

namespace KorvFramework::Extensions {

std::shared_ptr<Engine::Sprite> StringSpriteExtension::ToSprite(std::string_view name) {
    KorvResourceManager* resources = KorvEntry::ResourceManager();
    if (resources == nullptr) {
        Engine::Log::Error("No resource manager for the sprite {}: the entry object does not exist yet",
                           name);
        return nullptr;
    }
    return resources->GetSprite(name);
}

} // namespace KorvFramework::Extensions
