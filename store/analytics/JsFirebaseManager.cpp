/*
 * Turns start-up and event calls into lines of the analytics event log and keeps the
 * remote-configuration values in memory. Init builds the defaults, then stops or goes on depending
 * on the dependency setting; past that point the ready flag lets LogEvent through. Lookups read a
 * shared table that begins with the defaults and is overlaid with the settings' values, so they
 * answer from the defaults even when the dependencies are unavailable.
 */
#include "store/analytics/JsFirebaseManager.h"

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "framework/KorvEntry.h"
#include "framework/util/ObjectOutput.h"
#include "store/ads/AdHelper.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"
#include "store/analytics/AnalyticsUtility.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace KestroCat::Analytics {

namespace {

constexpr const char* FirebaseService = "firebase";

// `defaults` keeps a fixed order for the key list that is logged. `active` is the lookup table;
// its transparent comparator lets a string_view be searched without building a string.
struct RemoteConfig {
    std::vector<std::pair<std::string, std::string>> defaults;
    std::map<std::string, std::string, std::less<>> active;
};

RemoteConfig& Config() {
    static RemoteConfig config;
    return config;
}

nlohmann::ordered_json KeysOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();
    for (const auto& entry : entries) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace

void JsFirebaseManager::Init() {
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    AnalyticsEventLog& events = AnalyticsEventLog::Instance();
    // Cleared first, so that a repeated Init that stops at the dependency check leaves events
    // dropped even if an earlier run had succeeded.
    _isInitialized = false;

    // The defaults name the mediation source of the rewarded placement. The SDK key among them
    // is a secret: only the keys are ever written down.
    RemoteConfig& config = Config();
    // A repeated Init starts from nothing: insert below would otherwise keep the old value of a
    // key already present.
    config = {};
    if (!settings.rewardPlacementId.empty()) {
        const std::string& placement = settings.rewardPlacementId;
        config.defaults = {{SourceKey(placement), "AppLovin"},
                           {AppIdKey(placement), settings.mediationSdkKey},
                           {AdUnitIdKey(placement), settings.mediationAdUnitId}};
    }
    config.active.insert(config.defaults.begin(), config.defaults.end());
    events.Append(FirebaseService, "remote_config_defaults", {{"keys", KeysOf(config.defaults)}});

    const char* status = settings.dependenciesAvailable ? StatusAvailable : StatusUnavailable;
    events.Append(FirebaseService, "dependencies", {{"status", status}});
    if (!settings.dependenciesAvailable) {
        if (AnalyticsUtility::EnableLog) {
            Engine::Log::Error("Could not resolve all Firebase dependencies: {}", status);
        }
        return;
    }

    // Raised before the steps below, so an event logged from inside one of them is accepted.
    _isInitialized = true;
    Engine::KeyValueStore& store = Engine::KeyValueStore::Instance();
    if (store.GetInt(FirstGameKey, 0) == 0) {
        store.SetInt(FirstGameKey, 1);
        store.Save();
    }

    Manager::AdHelper::Instance().Init(false);

    const auto env = KorvFramework::KorvEntry::env;
    const bool collectCrashes =
        env == KorvFramework::GameEnvType::Pre || env == KorvFramework::GameEnvType::Release;
    events.Append(FirebaseService, "crash_collection", {{"enabled", collectCrashes}});

    // The desktop's "fetched" values are the settings' remote-configuration table.
    events.Append(FirebaseService, "remote_config_fetch", {{"keys", KeysOf(settings.remoteConfig)}});
    // A fetched value replaces the default of the same key and a new key is added; defaults that
    // were not fetched stay. If the table names a key twice, the later entry wins.
    for (const auto& [key, value] : settings.remoteConfig) {
        config.active[key] = value;
    }
    events.Append(FirebaseService, "remote_config_activate", {{"keys", KeysOf(settings.remoteConfig)}});
    Engine::Log::Info("Fetch RemoteConfig Success !!");
}

void JsFirebaseManager::LogEvent(std::string_view name, const EventParameters* parameters, bool log) {
    if (!_isInitialized) {
        Engine::Log::Error("Firebase not Initalized: {}", name);
        return;
    }
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    fields["name"] = name;
    const bool withParameters = parameters != nullptr && !parameters->Empty();
    // Declared outside the block because the echo at the end prints the same texts.
    std::vector<std::pair<std::string, std::string>> texts;
    if (withParameters) {
        texts = parameters->TextEntries();
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        for (const auto& [key, text] : texts) {
            values[key] = text;
        }
        fields["parameters"] = std::move(values);
    }
    // Appended before the echo: if this throws, no line claims that the event was tracked.
    AnalyticsEventLog::Instance().Append(FirebaseService, "log_event", fields);
    if (log && AnalyticsUtility::EnableLog) {
        if (withParameters) {
            Engine::Log::Info("Track Event name: {}, parameters: {}", name,
                              KorvFramework::Utility::ObjectOutput::Dump(texts));
        } else {
            Engine::Log::Info("Track Event name: {}", name);
        }
    }
}

std::optional<std::string> JsFirebaseManager::GetRemoteConfigValue(std::string_view key) {
    const RemoteConfig& config = Config();
    if (const auto found = config.active.find(key); found != config.active.end()) {
        // Returned as a copy, so it stays valid when a later Init empties the table.
        return found->second;
    }
    return std::nullopt;
}

} // namespace KestroCat::Analytics
