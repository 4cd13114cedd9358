#pragma once

#include "engine/core/CallbackList.h"
#include "engine/scene/Component.h"
#include "framework/GameEnvType.h"
#include "framework/resources/KorvResourceManager.h"
#include "framework/ui/UIManager.h"

#include <functional>
#include <memory>

namespace KorvFramework {

class KorvSceneManager;
class AudioManager;

// The one long-lived scene object of the framework: fixes the process-wide settings, starts
// the game's services through the startup hook, and is where the framework services live.
// A second copy (its scene loaded again) destroys itself and builds nothing.
class KorvEntry : public Engine::Component {
public:
    inline static GameEnvType env = GameEnvType::Release;

    static KorvEntry* Instance() { return _instance; }
    // The framework services, built once by the live entry; null before it exists.
    static KorvFramework::UIManager* UIManager() { return _instance ? _instance->_uiManager.get() : nullptr; }
    static KorvResourceManager* ResourceManager() {
        return _instance ? _instance->_resourceManager.get() : nullptr;
    }
    // The scene changer, a component of the entry object (so it survives the scenes it changes);
    // null before the entry exists.
    static KorvSceneManager* SceneManager() { return _instance ? _instance->_sceneManager : nullptr; }
    // Music and effects, on the entry object's two audio sources; null before the entry exists.
    static KorvFramework::AudioManager* AudioManager() {
        return _instance ? _instance->_audioManager.get() : nullptr;
    }

    // The game's start-up (analytics and the like); set by the app before the entry object is
    // created, called once by the first entry object during its creation.
    static void SetStartupHook(std::function<void()> hook) { _startupHook = std::move(hook); }

    // Unloads every asset nothing references any more; subscribed to the low-memory notice.
    void OnLowMemory();

    KorvEntry();
    ~KorvEntry() override;

    void Awake() override;
    void OnDestroy() override;

private:
    inline static KorvEntry* _instance = nullptr;
    inline static std::function<void()> _startupHook;

    bool _isLive = false;
    std::unique_ptr<KorvResourceManager> _resourceManager;
    std::unique_ptr<KorvFramework::UIManager> _uiManager;
    KorvSceneManager* _sceneManager = nullptr;
    std::unique_ptr<KorvFramework::AudioManager> _audioManager;
    Engine::Subscription _lowMemorySubscription;
};

} // namespace KorvFramework
