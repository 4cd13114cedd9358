#pragma once

#include "engine/core/CallbackList.h"
#include "engine/scene/Component.h"
#include "framework/GameEnvType.h"

#include <functional>

namespace KorvFramework {

// The one long-lived scene object of the framework: fixes the process-wide settings, starts
// the game's services through the startup hook, and is where the framework services live.
// A second copy (its scene loaded again) destroys itself and builds nothing.
class KorvEntry : public Engine::Component {
public:
    inline static GameEnvType env = GameEnvType::Release;

    static KorvEntry* Instance() { return _instance; }
    // Framework services reached through the entry: the panel manager (UIManager()), the
    // resource managers (ResourceManager()) and the audio manager (AudioManager()) join here as
    // their types land, created in Awake after the startup hook.

    // The game's start-up (analytics and the like); set by the app before the entry object is
    // created, called once by the first entry object during its creation.
    static void SetStartupHook(std::function<void()> hook) { _startupHook = std::move(hook); }

    // Unloads every asset nothing references any more; subscribed to the low-memory notice.
    void OnLowMemory();

    void Awake() override;
    void OnDestroy() override;

private:
    inline static KorvEntry* _instance = nullptr;
    inline static std::function<void()> _startupHook;

    bool _isLive = false;
    Engine::SubscriptionToken _lowMemoryToken = 0;
};

} // namespace KorvFramework
