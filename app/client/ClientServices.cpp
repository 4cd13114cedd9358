#include "app/client/ClientServices.h"

#include "app/client/GameWiring.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "framework/KorvEntry.h"
#include "game/core/GameServices.h"
#include "game/features/settings/SettingsMgr.h"
#include "sdk/pay/sandbox/SandboxInstall.h"

#include <string>

namespace KestroCat::App {

ClientServices::ClientServices(const KorvFramework::Utility::Settings& settings, Options options) {
    // The environment and the analytics identifiers come before anything that reads them: the
    // REST headers, the hosts and the analytics started by the entry object.
    const KorvFramework::GameEnvType previousEnv = KorvFramework::KorvEntry::env;
    _root.AtTearDown([previousEnv] { KorvFramework::KorvEntry::env = previousEnv; });
    GameWiring::InstallStartup(settings);

    // The bus, the REST client, the state store and the managers.
    Manager::AddGameServices(_root);

    _backKey = GameWiring::Install(settings);
    _root.AtTearDown([this] {
        _backKey.Reset();
        GameWiring::Uninstall();
    });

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
            Engine::Log::Warning("setting \"client.language\": no texts for language {}; keeping {}",
                                 language, Engine::Localization::CurrentLanguage());
        }
    }
    // The player's own choices (sound, language) from the settings screen come last and win.
    Manager::SettingsMgr::Instance().Load();
}

} // namespace KestroCat::App
