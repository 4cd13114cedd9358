#include "game/core/startup/KestroCatLoadScene.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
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
#include "game/features/tasks/MainlineTaskMgr.h"

#include <exception>

namespace KestroCat::Scenes {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Extensions::LocalizationExtension;

constexpr const char* LoadTemplatePath = "Prefabs/Scenes/KestroCatLoadScene";
constexpr const char* MainTemplatePath = "Prefabs/Scenes/KestroCatMainScene";

std::string Describe(const std::exception_ptr& error) {
    return Engine::ExceptionText(error);
}

} // namespace

void KestroCatLoadScene::Enter() {
    Engine::SceneManager::ChangeScene(Define::KestroCatScenes::Load, [](Engine::Scene&) {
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

    KorvFramework::MulticastProxy::Instance().Register<std::string>(
        KestroCatNotifyConstants::UpdateUserInfo, this,
        std::function<void(const std::string&)>(
            [this](const std::string& payload) { OnUpdateUserInfo(payload); }));
    _listening = true;

    KorvFramework::Network::KorvRestClient::Instance().EnableLog = false;
    Engine::Log::SetDebugEnabled(false);

    LoadMainPageData();
    InitLoginAction();

    std::weak_ptr<bool> alive = _alive;
    KorvFramework::ThreadUtility::QueueOnMainThread(
        [this, alive] {
            if (!alive.expired()) {
                LoadMainScene();
            }
        },
        LoadMainSceneDelay);
}

void KestroCatLoadScene::OnDestroy() {
    _alive.reset();
    if (_listening) {
        KorvFramework::MulticastProxy::Instance().Unregister<std::string>(
            KestroCatNotifyConstants::UpdateUserInfo, this);
        _listening = false;
    }
}

void KestroCatLoadScene::OnUpdateUserInfo(const std::string&) {
    _userDataLoaded = true;
    Manager::LoadingManager::Instance().HideLoading();
}

void KestroCatLoadScene::LoadMainPageData() {
    Manager::LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("loading"));
    std::weak_ptr<bool> alive = _alive;
    Network::NetworkClient::GetMainPageData().ContinueWith(
        [this, alive](const Engine::Task<Model::AllData>& task) {
            try {
                const Model::AllData data = task.GetResult();
                ApplyMainPageData(data);
                if (!alive.expired()) {
                    _mainDataLoaded = true;
                }
                Manager::LoadingManager::Instance().HideLoading();
                StartManagers();
            } catch (...) {
                Engine::Log::Error("网络异常{}", Describe(std::current_exception()));
                UI::GameToast::ShowCenter(LocalizationExtension::Localization(ServiceErrorText),
                                          MainPageToastSeconds);
            }
        });
}

void KestroCatLoadScene::ApplyMainPageData(const Model::AllData& data) {
    Manager::MainlineTaskMgr::Instance().UpdateMainlineTaskListData(data.tasks_data);
    // Benefit 1 (daily reward) and 2 (box level speed-up, with the box level table) go to
    // their features' managers once those take them; other ids are not the client's.
    auto& socket = Socket::SocketManager::Instance();
    socket.SetSocketHostInfo(data.hostInfo);
}

void KestroCatLoadScene::StartManagers() {
    Manager::MainlineTaskMgr::Instance().Init();
    Socket::SocketManager::Instance().InitSocket();
}

void KestroCatLoadScene::InitLoginAction() {
    Manager::LoadingManager::Instance().ShowLoading(LocalizationExtension::Localization("loading"));
    std::weak_ptr<bool> alive = _alive;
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
    Manager::LoadingManager::Instance().HideLoading();
    if (success) {
        _isLoginSuccess = true;
        if (!_payStarted) {
            _payStarted = true;
            if (initPaySDK) {
                Engine::Log::Info("InitPaySDK");
                initPaySDK();
            }
        }
        return;
    }
    std::weak_ptr<bool> alive = _alive;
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

void KestroCatLoadScene::LoadMainScene() {
    if (_loadOperation) {
        return;
    }
    _loadOperation = std::make_unique<SceneLoadOperation>(
        Define::KestroCatScenes::Main, MainTemplatePath,
        [](Engine::Scene& scene, const std::shared_ptr<const Engine::Template>& templ) {
            try {
                templ->Instantiate();
            } catch (const std::exception& e) {
                Engine::Log::Error("{}", e.what());
            }
            if (buildMainScene) {
                buildMainScene(scene);
            }
        });
    _counter = 0;
}

void KestroCatLoadScene::Update() {
    if (!_loadOperation) {
        return;
    }
    if (_activateNextFrame) {
        _activateNextFrame = false;
        _loadOperation->AllowSceneActivation();
        _loadOperation->Poll();
        return;
    }
    _loadOperation->Poll();
    StepCounter();
}

void KestroCatLoadScene::StepCounter() {
    if (_counter >= CounterTarget) {
        return;
    }
    const float progress = _loadOperation->Progress();
    const int target = progress >= 0.9f ? CounterTarget : static_cast<int>(progress * 100);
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
