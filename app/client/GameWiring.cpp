/*
 * Fills the game's static hooks and singletons with implementations and with values from the
 * settings. InstallStartup covers what the entry object needs, Install connects the rest and
 * returns the key subscription, and Uninstall clears hooks again. The state lives in those statics
 * and singletons rather than here, so it outlasts each call and a later Install replaces it.
 */
#include "app/client/GameWiring.h"

#include "app/client/KorvToastPresenter.h"
#include "engine/core/Log.h"
#include "engine/coroutine/TaskCompletionSource.h"
#include "engine/input/KeyInput.h"
#include "framework/KorvEntry.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/KorvRestClient.h"
#include "framework/net/rest/NetworkException.h"
#include "framework/ui/UIManager.h"
#include "game/core/InitHelper.h"
#include "game/core/config/GameServiceSettings.h"
#include "game/core/config/SaleRules.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KestroCatLoadScene.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingOverlay.h"
#include "game/core/ui/GameToast.h"
#include "game/features/boxclock/BoxClock.h"
#include "game/model/TermLocalizer.h"
#include "game/screens/ScreenInstaller.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/pay/KorvPayDefine.h"
#include "store/pay/KorvPayManager.h"

#include <memory>
#include <optional>

namespace KestroCat::App {

namespace {

// Without a UIManager, as before start-up or after teardown, the key press does nothing.
void OnKey(Engine::Key key) {
    if (key != Engine::Key::Escape && key != Engine::Key::Back) {
        return;
    }
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->Back();
    }
}

} // namespace

// An unset "env" becomes Release silently, because value_or supplies that name before the
// comparisons; another unknown name logs a warning first. It does not throw, so it can be used on
// settings that ClientSettings::Check has not seen.
KorvFramework::GameEnvType GameWiring::EnvFrom(const KorvFramework::Utility::Settings& settings) {
    const std::string env = settings.TryGetString("env").value_or("Release");
    if (env == "Debug") {
        return KorvFramework::GameEnvType::Debug;
    }
    if (env == "Pre") {
        return KorvFramework::GameEnvType::Pre;
    }
    if (env != "Release") {
        Engine::Log::Warning("setting \"env\" is not Debug, Pre or Release; using Release");
    }
    return KorvFramework::GameEnvType::Release;
}

void GameWiring::InstallStartup(const KorvFramework::Utility::Settings& settings) {
    KorvFramework::KorvEntry::env = EnvFrom(settings);
    Analytics::AnalyticsSettings::InstallFrom(settings);
    KorvFramework::KorvEntry::SetStartupHook(&Manager::InitHelper::Init);
}

Engine::Subscription GameWiring::Install(const KorvFramework::Utility::Settings& settings) {
    Config::GameServiceSettings::Install(Config::GameServiceSettings::FromSettings(settings));
    Manager::BoxRegenRules::Install(Manager::BoxRegenRules::FromSettings(settings));
    Config::SaleRules::Install(Config::SaleRules::FromSettings(settings));
    Define::KorvPayDefine::Install(Define::KorvPayDefine::FromSettings(settings));
    // This hook and the next look up the pay manager when they run, so setting them does not touch
    // it.
    Scenes::KestroCatLoadScene::initPaySDK = [] { Manager::KorvPayManager::Instance().InitPaySDK(); };
    Scenes::KestroCatLoadScene::prefetchShopData = [] {
        Manager::KorvPayManager::Instance().GetMyShopCenterInfo({});
    };
    Model::TermLocalizer::SetLookup([](std::string_view term) {
        return KorvFramework::Extensions::LocalizationExtension::Localization(term);
    });
    UI::GameToast::SetPresenter(std::make_shared<KorvToastPresenter>());
    Socket::SocketManager::Instance().SetLoadingOverlay(std::make_shared<Manager::LoadingOverlay>());
    auto& rest = KorvFramework::Network::KorvRestClient::Instance();
    // The player's identity header comes from NetworkClient, which installs its source before
    // the first game request.
    // An expired session is renewed by logging the device in again.
    rest.tokenRefresher = []() -> Engine::Task<std::string> {
        // The callback captures its own copy of the source, since the login may answer after this
        // function has returned and its local is gone.
        Engine::TaskCompletionSource<std::string> source;
        Manager::KorvPayLoginManager::Instance().GetCasRT([source](bool success) {
            const auto& login = Manager::KorvPayLoginManager::Instance().LoginModel;
            // A reported success is not enough: the login model may be absent or its token empty.
            // Those cases end the task with the same TokenExpiredCode exception as a failed login,
            // so whoever awaits it gets either a usable token or an exception, not an empty
            // string.
            if (success && login && !login->access_token.empty()) {
                source.TrySetResult(login->access_token);
            } else {
                source.TrySetException(std::make_exception_ptr(KorvFramework::Network::NetworkException(
                    KorvFramework::Network::KorvRestClient::TokenExpiredCode, "the device login failed")));
            }
        });
        return source.GetTask();
    };
    // This is one of the optional keys; when it is unset, the REST client's certificate setup is
    // left as it is.
    if (auto caFile = settings.TryGetString("rest.ca_file")) {
        rest.SetCaFile(*caFile);
    }
    Screens::ScreenInstaller::Install();
    // Escape and the phone's back key close the screen on top, as its close button would.
    return Engine::KeyInput::Instance().OnKeyDown.Listen(&OnKey);
}

// The service settings, box and sale rules and the certificate file stay as installed. The key
// binding is not ended here either: it belongs to the caller of Install, who ends it by letting
// the subscription go.
void GameWiring::Uninstall() {
    KorvFramework::KorvEntry::SetStartupHook(nullptr);
    KorvFramework::Network::KorvRestClient::Instance().tokenRefresher = nullptr;
    Model::TermLocalizer::SetLookup(nullptr);
    UI::GameToast::SetPresenter(nullptr);
    Socket::SocketManager::Instance().SetLoadingOverlay(nullptr);
    // Install does not set this hook, but it is cleared along with the other two of the load
    // scene.
    Scenes::KestroCatLoadScene::buildMainScene = nullptr;
    Scenes::KestroCatLoadScene::initPaySDK = nullptr;
    Scenes::KestroCatLoadScene::prefetchShopData = nullptr;
    // The pay values are replaced by a default-constructed set instead of being left in place.
    Define::KorvPayDefine::Install({});
}

} // namespace KestroCat::App
