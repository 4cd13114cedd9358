#pragma once

#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneLoadOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Scene;
}

namespace KestroCat::Model {
struct AllData;
}

namespace KestroCat::Scenes {

// The loading scene's screen: loads the main page data, logs the device in and, once the data
// is there, starts the managers and the socket; meanwhile it loads the main scene and lets it
// activate only when the login succeeded, the data is applied and the first player record
// arrived. Main thread only.
class KestroCatLoadScene : public Engine::Component {
    KC_COMPONENT(KestroCatLoadScene)

public:
    static constexpr int CounterTarget = 100;
    static constexpr int CounterHold = 80;
    static constexpr double LoginRetrySeconds = 2;
    static constexpr double MainPageToastSeconds = 600;
    static constexpr float LoadMainSceneDelay = 0.1f;
    // The toast of a start that cannot go on; a fixed text that is also its own localization term.
    static constexpr const char* ServiceErrorText = "服务异常";
    // Failed logins in a row after which the overlay says the server cannot be reached and offers
    // a way out; the retry goes on.
    static constexpr int UnreachableAfterFailures = 3;

    // Fills the main scene once it activates (the screens layer sets it).
    inline static std::function<void(Engine::Scene&)> buildMainScene;
    // The payment start-up, run once after the first successful login (the store sets it).
    inline static std::function<void()> initPaySDK;
    // Fetches the store's shop-centre data ahead of the store's first opening, at the start (the
    // store sets it).
    inline static std::function<void()> prefetchShopData;
    // The main scene's template below the resources folder.
    inline static std::string mainTemplatePath = "Prefabs/Scenes/KestroCatMainScene";

    // The main page data failed, or the main scene could not be loaded or built: the player reads
    // the service error (a centred toast) and is offered a way out on the loading overlay.
    static void ShowStartFailure();

    // Replaces the current scene with the loading scene.
    static void Enter();
    // Names the main scene in the engine's scene registry: mainTemplatePath, then buildMainScene.
    static void RegisterMainScene();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsLoginSuccess() const { return _isLoginSuccess; }
    bool MainDataLoaded() const { return _mainDataLoaded; }
    bool UserDataLoaded() const { return _userDataLoaded; }
    int Counter() const { return _counter; }
    int FailedLogins() const { return _failedLogins; }

    void InitLoginAction();

private:
    void OnUpdateUserInfo(const std::string& payload);
    void LoadMainPageData();
    void ApplyMainPageData(const Model::AllData& data);
    void StartManagers();
    void OnLogin(bool success);
    void LoadMainScene();
    void StepCounter();

    bool _isLoginSuccess = false;
    bool _mainDataLoaded = false;
    bool _userDataLoaded = false;
    Engine::Subscription _userInfoUpdates;
    bool _payStarted = false;
    int _failedLogins = 0;
    // The start cannot go on: the way out stays offered.
    bool _startFailed = false;
    int _counter = 0;
    bool _activateNextFrame = false;
    std::unique_ptr<Engine::SceneLoadOperation> _loadOperation;
    // Continuations of requests may outlive the scene; they check this first.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Scenes
