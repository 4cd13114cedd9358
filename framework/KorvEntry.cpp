#include "framework/KorvEntry.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "framework/AudioManager.h"
#include "framework/KorvSceneManager.h"

#include <vector>

namespace KorvFramework {

KorvEntry::KorvEntry() = default;
KorvEntry::~KorvEntry() = default;

void KorvEntry::Awake() {
    Engine::SceneObject* self = GetSceneObject();
    if (_instance != nullptr) {
        Engine::SceneObject::Destroy(self);
        return;
    }
    Engine::SceneObject::DontDestroyOnLoad(self);
    _instance = this;
    _isLive = true;

    if (_startupHook) {
        _startupHook();
    }

    _resourceManager = std::make_unique<KorvResourceManager>();
    _uiManager = std::make_unique<KorvFramework::UIManager>(_resourceManager->UIPanelTemplates());
    _sceneManager = self->AddComponent<KorvSceneManager>();
    // The first source plays the music, the second the effects.
    std::vector<Engine::AudioSource*> sources = self->GetComponents<Engine::AudioSource>();
    while (sources.size() < 2) {
        sources.push_back(self->AddComponent<Engine::AudioSource>());
    }
    _audioManager =
        std::make_unique<KorvFramework::AudioManager>(sources, _resourceManager->AudioResources());

    Engine::Application& app = Engine::Application::Instance();
    app.SetSleepTimeout(-1);
    app.SetTargetFrameRate(60);
    _lowMemorySubscription = app.OnLowMemory.Listen([this] { OnLowMemory(); });

    if (!Engine::Localization::IsInitialized()) {
        Engine::Localization::Initialize();
    }
}

void KorvEntry::OnLowMemory() {
    // Only assets nobody holds go; the framework's own caches keep theirs loaded.
    Engine::Application::Instance().UnloadUnusedAssets();
}

void KorvEntry::OnDestroy() {
    if (!_isLive) {
        return;
    }
    // The entry lives for the process; this only runs when a test tears the scene down, and
    // must not leave a dangling entry or subscription behind.
    _lowMemorySubscription.Reset();
    _sceneManager = nullptr;
    _audioManager.reset();
    _instance = nullptr;
}

} // namespace KorvFramework
