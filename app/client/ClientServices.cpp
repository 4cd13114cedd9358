#include "app/client/ClientServices.h"

#include "app/client/GameWiring.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/net/rest/KorvRestClient.h"
#include "game/core/config/EndPoint.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/KorvPayLoginManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/tasks/MainlineTaskMgr.h"
#include "sdk/pay/sandbox/SandboxInstall.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"

#include <string>

namespace KestroCat::App {

ClientServices::ClientServices(const KorvFramework::Utility::Settings& settings, Options options) {
    // The environment and the analytics identifiers come before anything that reads them: the
    // REST headers, the hosts and the analytics started by the entry object.
    const KorvFramework::GameEnvType previousEnv = KorvFramework::KorvEntry::env;
    _root.AtTearDown([previousEnv] { KorvFramework::KorvEntry::env = previousEnv; });
    GameWiring::InstallStartup(settings);

    // Each service after the ones it uses; each is destroyed before them.
    _root.Add<KorvFramework::MulticastProxy>();
    _root.Add<KorvFramework::Network::KorvRestClient>();
    _root.Add<Network::EndPoint>();
    _root.Add<Analytics::AnalyticsEventLog>();
    _root.Add<Manager::AdHelper>();
    _root.Add<Manager::UserInfoManager>();
    _root.Add<Manager::LoadingManager>();
    _root.Add<Manager::KorvPayLoginManager>();
    _root.Add<Socket::SocketManager>();
    _root.Add<Manager::MainPanelManager>();
    _root.Add<Manager::MainlineTaskMgr>();

    GameWiring::Install(settings);
    _root.AtTearDown(&GameWiring::Uninstall);

    // The desktop build answers adverts and purchases with the sandbox bridges; they must be bound
    // before the game creates its SDK objects.
    if (options.sandboxBridges) {
        KorvSDK::Sandbox::Install(settings);
    }

    // Its creation runs the start-up hook InstallStartup set: the analytics start.
    Engine::SceneObject::Create("KorvEntry")->AddComponent<KorvFramework::KorvEntry>();
    if (const std::string language = settings.TryGetString("client.language").value_or("");
        !language.empty()) {
        if (!Engine::Localization::SetLanguage(language)) {
            Engine::Log::Warning("no texts for language {}; keeping {}", language,
                                 Engine::Localization::CurrentLanguage());
        }
    }
}

} // namespace KestroCat::App
