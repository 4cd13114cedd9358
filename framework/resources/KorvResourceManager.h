#pragma once

#include "framework/resources/AudioResourceManager.h"
#include "framework/resources/EntityTemplateResourceManager.h"
#include "framework/resources/SpriteResourceManager.h"
#include "framework/resources/Texture2DResourceManager.h"
#include "framework/resources/UIPanelTemplateResourceManager.h"
#include "framework/resources/UITemplateResourceManager.h"

#include <string_view>

namespace KorvFramework {

// The six typed resource managers, reached as KorvEntry::ResourceManager(). Each shortcut is
// Get(name) on one manager, with no sub-folder.
class KorvResourceManager {
public:
    AudioResourceManager& AudioResources() { return _audio; }
    SpriteResourceManager& SpriteResources() { return _sprites; }
    Texture2DResourceManager& TextureResources() { return _textures; }
    UIPanelTemplateResourceManager& UIPanelTemplates() { return _uiPanels; }
    UITemplateResourceManager& UITemplates() { return _uiTemplates; }
    EntityTemplateResourceManager& EntityTemplates() { return _entities; }

    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view name) { return _sprites.Get(name); }
    std::shared_ptr<Engine::Texture> GetTexture2D(std::string_view name) { return _textures.Get(name); }
    std::shared_ptr<Engine::AudioClip> GetAudioClip(std::string_view name) { return _audio.Get(name); }
    std::shared_ptr<const Engine::Template> GetUIPanel(std::string_view name) { return _uiPanels.Get(name); }
    std::shared_ptr<const Engine::Template> GetUI(std::string_view name) { return _uiTemplates.Get(name); }
    std::shared_ptr<const Engine::Template> GetEntity(std::string_view name) { return _entities.Get(name); }

private:
    // Built in this order, as declared.
    AudioResourceManager _audio;
    SpriteResourceManager _sprites;
    Texture2DResourceManager _textures;
    UIPanelTemplateResourceManager _uiPanels;
    UITemplateResourceManager _uiTemplates;
    EntityTemplateResourceManager _entities;
};

} // namespace KorvFramework
