#include "store/analytics/JsFirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/KorvEntry.h"
#include "store/analytics/AnalyticsEventLog.h"

namespace KestroCat::Analytics {

void JsFirebaseManager::Init() {
    AnalyticsEventLog& events = AnalyticsEventLog::Instance();
    // The remote-configuration defaults name the rewarded placement's mediation source; they
    // join this record once the advert settings exist.
    events.Append("firebase", "remote_config_defaults");

    _isInitialized = true;
    events.Append("firebase", "dependencies", {{"status", "available"}});

    Engine::KeyValueStore& store = Engine::KeyValueStore::Instance();
    if (store.GetInt(FirstGameKey, 0) == 0) {
        store.SetInt(FirstGameKey, 1);
        store.Save();
    }

    // The advertising SDK starts here (rewarded advert helper) once it exists.

    const auto env = KorvFramework::KorvEntry::env;
    const bool collectCrashes =
        env == KorvFramework::GameEnvType::Pre || env == KorvFramework::GameEnvType::Release;
    events.Append("firebase", "crash_collection", {{"enabled", collectCrashes}});

    events.Append("firebase", "remote_config_fetch");
    events.Append("firebase", "remote_config_activate");
    Engine::Log::Info("Fetch RemoteConfig Success !!");
}

} // namespace KestroCat::Analytics
