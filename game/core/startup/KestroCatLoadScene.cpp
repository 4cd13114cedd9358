/*
 * Runs the game's start while the loading scene is up. Start launches the main page request and
 * the login side by side and queues the load of the main scene; Update then polls that load and
 * moves a counter towards activation. The socket connects only once the main page data has given
 * its host, and the player record that arrives through the store completes the conditions. Every
 * ShowLoading is a counted hold that needs one matching HideLoading, and asynchronous callbacks
 * test _alive before they touch the scene.
 */
#include "game/core/startup/KestroCatLoadScene.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "framework/MulticastProxy.h"
#include "framework/ThreadUtility.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/KorvRestClient.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KestroCatScenes.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/features/tasks/MainlineTaskMgr.h"

#include <exception>

namespace KestroCat::Scenes {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Extensions::LocalizationExtension;

constexpr const char* LoadTemplatePath = "Prefabs/Scenes/KestroCatLoadScene";

std::string Describe(const std::exception_ptr& error) {
    return Engine::ExceptionText(error);
}

} // namespace

void KestroCatLoadScene::Enter() {
    Engine::SceneManager::ChangeScene(Define::KestroCatScenes::Load, [](Engine::Scene&) {
        // The component below is added whether or not the template loads or instantiates, so a
        // broken template costs the visuals and not the start itself.
        if (auto templ = Engine::Resources::LoadTemplate(LoadTemplatePath)) {
            try {
                templ->Instantiate();
            } catch (const std::exception& e) {
                Engine::Log::Error("{}", e.what());
            }
        }
        auto* object = Engine::SceneObject::Create(Define::KestroCatScenes::Load);
        object->AddComponent<KestroCatLoadScene>();
    });
}

void KestroCatLoadScene::Awake() {
    KorvFramework::ThreadUtility::Initialize();
}

void KestroCatLoadScene::Start() {
    auto& loading = Manager::LoadingManager::Instance();
    // Released by the first player record.
    loading.ShowLoading(LocalizationExtension::Localization("WaitAMoment"));

    // Subscribed before the requests go out, so the first player record finds its listener in
    // place.
    _userInfoUpdates = KorvFramework::MulticastProxy::Instance().Listen(
        KestroCatNotifyConstants::UpdateUserInfo, this, &KestroCatLoadScene::OnUpdateUserInfo);

    KorvFramework::Network::KorvRestClient::Instance().EnableLog = false;
    Engine::Log::SetDebugEnabled(false);

    LoadMainPageData();
    InitLoginAction();
    if (prefetchShopData) {
        prefetchShopData();
    }

    // The callbacks capture a raw this, which dangles once the scene is destroyed. OnDestroy
    // resets _alive, and a callback that finds it expired leaves the object alone.
    std::weak_ptr<bool> alive = _alive;
    KorvFramework::ThreadUtility::QueueOnMainThread(
        [this, alive] {
            if (!alive.expired()) {
                LoadMainScene();
            }
        },
        LoadMainSceneDelay);
}

void KestroCatLoadScene::ShowStartFailure() {
    // Uses no scene object, so it can also run after this scene is gone, as the build failure
    // callback in LoadMainScene needs.
    const std::string text = LocalizationExtension::Localization(ServiceErrorText);
    UI::GameToast::ShowCenter(text, MainPageToastSeconds);
    Manager::LoadingManager::Instance().OfferQuit(text);
}

void KestroCatLoadScene::OnDestroy() {
    // Comes first, so callbacks still pending see a dead scene from here on.
    _alive.reset();
    if (!_userDataLoaded) {
        // The start's own hold ends with the scene when no player record came to release it.
        _userDataLoaded = true;
        Manager::LoadingManager::Instance().HideLoading();
    }
    _userInfoUpdates.Reset();
}

void KestroCatLoadScene::OnUpdateUserInfo(const std::string&) {
    // Only the first record releases the start's own hold. A later one (a reconnection, or boxes
    // that came back while the login still retries) would release the hold of a login attempt in
    // flight and uncover a start that has not finished.
    if (_userDataLoaded) {
        return;
    }
    // Set before the release, so OnDestroy will not release the same hold again. It is also one of
    // the three flags StepCounter waits for.
    _userDataLoaded = true;
    Manager::LoadingManager::Instance().HideLoading();
}

void KestroCatLoadScene::LoadMainPageData() {
    // This hold belongs to the request alone and comes on top of the one taken in Start.
    Manager::LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("loading"));
    std::weak_ptr<bool> alive = _alive;
    Network::NetworkClient::GetMainPageData().ContinueWith(
        [this, alive](const Engine::Task<Model::AllData>& task) {
            auto& loading = Manager::LoadingManager::Instance();
            if (alive.expired()) {
                // The scene is gone: nothing of it is touched, and the request's hold still goes.
                loading.HideLoading();
                return;
            }
            // Keeps the release at exactly one. If reading or applying the data throws, the catch
            // block hides the overlay; if StartManagers throws, the hold is already gone and a
            // second hide would take someone else's.
            bool released = false;
            try {
                const Model::AllData data = task.GetResult();
                // Must run before StartManagers, which initialises the managers filled here and
                // connects to the host set here.
                ApplyMainPageData(data);
                _mainDataLoaded = true;
                released = true;
                loading.HideLoading();
                StartManagers();
            } catch (...) {
                if (!released) {
                    loading.HideLoading();
                }
                Engine::Log::Error("网络异常{}", Describe(std::current_exception()));
                // Remembered so that a later successful login does not withdraw the quit offer
                // this failure makes.
                _startFailed = true;
                ShowStartFailure();
            }
        });
}

void KestroCatLoadScene::ApplyMainPageData(const Model::AllData& data) {
    // This and the updates below only hand data over; the managers start in StartManagers.
    Manager::MainlineTaskMgr::Instance().UpdateMainlineTaskListData(data.tasks_data);
    // Benefit 1 is the daily reward's; 2 (the box level speed-up) goes with the box level table,
    // without which the box level has no table and offers nothing; other ids are not the client's.
    for (const Model::DailyTimesData& benefit : data.user_benefits) {
        if (benefit.id == Manager::DailyRewardsMgr::BenefitId) {
            Manager::DailyRewardsMgr::Instance().UpdateDailyRewardData(benefit);
        } else if (benefit.id == Manager::BoxLevelMgr::SpeedupBenefitId) {
            Manager::BoxLevelMgr::Instance().UpdateBoxLevelData(data.blind_box, benefit);
        }
    }
    auto& socket = Socket::SocketManager::Instance();
    socket.SetSocketHostInfo(data.hostInfo);
}

void KestroCatLoadScene::StartManagers() {
    Manager::BoxLevelMgr::Instance().Init();
    Manager::MainlineTaskMgr::Instance().Init();
    // Needs the host from ApplyMainPageData. A throw in one of the Init calls above leaves the
    // socket unstarted and ends in the failure path of LoadMainPageData.
    Socket::SocketManager::Instance().InitSocket();
    Manager::DailyRewardsMgr::Instance().Init();
}

void KestroCatLoadScene::InitLoginAction() {
    // After a few failed attempts the way out is on offer, and the overlay keeps its text (why
    // it waits) over this attempt's plain "loading".
    Manager::LoadingManager::Instance().ShowLoading();
    std::weak_ptr<bool> alive = _alive;
    // Each attempt takes one hold, and both ways through the callback give it back: here when the
    // scene is gone, otherwise in OnLogin.
    Manager::KorvPayLoginManager::Instance().GetCasRT([this, alive](bool success) {
        if (alive.expired()) {
            // The scene is gone: the attempt's hold still goes.
            Manager::LoadingManager::Instance().HideLoading();
            return;
        }
        OnLogin(success);
    });
}

void KestroCatLoadScene::OnLogin(bool success) {
    Engine::Log::Info("登录结果: {}", success);
    auto& loading = Manager::LoadingManager::Instance();
    loading.HideLoading();
    if (success) {
        _isLoginSuccess = true;
        _failedLogins = 0;
        // After a failed start the offer to quit has to stay, because a login does not repair that
        // failure.
        if (!_startFailed) {
            loading.WithdrawQuit();
        }
        // The payment hook runs at most once per scene object, even if success is reported again.
        if (!_payStarted) {
            _payStarted = true;
            if (initPaySDK) {
                Engine::Log::Info("InitPaySDK");
                initPaySDK();
            }
        }
        return;
    }
    ++_failedLogins;
    // The text names the attempt about to start: after 3 failures it is given 4. A failed start
    // already has its own offer, which this one would replace.
    if (_failedLogins >= UnreachableAfterFailures && !_startFailed) {
        loading.OfferQuit(
            LocalizationExtension::LocalizationFormat("Loading/CannotReachServer", _failedLogins + 1));
    }
    std::weak_ptr<bool> alive = _alive;
    // There is no upper limit: each failure queues another attempt after LoginRetrySeconds, until
    // one succeeds or the scene is destroyed.
    KorvFramework::ThreadUtility::QueueOnMainThread(
        [this, alive] {
            if (alive.expired()) {
                return;
            }
            Engine::Log::Error("Reload Login !!!!!!!!!!!!!!!!!");
            InitLoginAction();
        },
        static_cast<float>(LoginRetrySeconds));
}

void KestroCatLoadScene::RegisterMainScene() {
    Engine::SceneRegistry::Instance().Register(Define::KestroCatScenes::Main, mainTemplatePath,
                                               [](Engine::Scene& scene) {
                                                   // The hook is read when the scene is built, not when
                                                   // it is registered, so it may still be set in
                                                   // between.
                                                   if (buildMainScene) {
                                                       buildMainScene(scene);
                                                   }
                                               });
}

void KestroCatLoadScene::LoadMainScene() {
    // One load per scene object: a second call would replace an operation already in progress.
    if (_loadOperation) {
        return;
    }
    // The operation looks the scene up by name, so the registration comes first.
    RegisterMainScene();
    _loadOperation = std::make_unique<Engine::SceneLoadOperation>(Define::KestroCatScenes::Main);
    // Shown once the scene change is over, on what is left of the main scene.
    _loadOperation->onBuildFailed = [](const std::string&) {
        KorvFramework::ThreadUtility::QueueOnMainThread([] { ShowStartFailure(); });
    };
    _counter = 0;
}

void KestroCatLoadScene::Update() {
    // Nothing to poll until the delay set in Start has passed and LoadMainScene has run.
    if (!_loadOperation) {
        return;
    }
    // Reached one frame after the counter filled up. The flag is cleared so that activation is
    // requested once, and the Poll after it lets the operation act on that in the same frame.
    if (_activateNextFrame) {
        _activateNextFrame = false;
        _loadOperation->AllowSceneActivation();
        _loadOperation->Poll();
        return;
    }
    _loadOperation->Poll();
    // A failed load stays failed and comes by here every frame; _startFailed limits the message to
    // one, and the return keeps the counter from moving.
    if (_loadOperation->Failed()) {
        if (!_startFailed) {
            _startFailed = true;
            ShowStartFailure();
        }
        return;
    }
    StepCounter();
}

void KestroCatLoadScene::StepCounter() {
    if (_counter >= CounterTarget) {
        return;
    }
    const float progress = _loadOperation->Progress();
    // A progress of 0.5 gives a target of 50, and from 0.9 on the target jumps to CounterTarget,
    // so the last stretch does not depend on finer progress.
    const int target = progress >= 0.9f ? CounterTarget : static_cast<int>(progress * 100);
    // The counter climbs by at most 1 per frame, however far ahead the target is. Below
    // CounterHold the load progress alone drives it; from there on it also needs the login, the
    // main page data and the first player record. While the login is still being retried, a
    // finished load therefore waits at CounterHold.
    if (_counter < target &&
        (_counter < CounterHold || (_isLoginSuccess && _mainDataLoaded && _userDataLoaded))) {
        ++_counter;
    }
    if (_counter >= CounterTarget) {
        // One more frame, then the scene may activate.
        _activateNextFrame = true;
    }
}

KC_COMPONENT_FIELDS(KestroCatLoadScene) {}
KC_REGISTER_ROOT_COMPONENT(KestroCatLoadScene);

} // namespace KestroCat::Scenes
