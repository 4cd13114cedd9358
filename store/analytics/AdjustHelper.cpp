#include "store/analytics/AdjustHelper.h"

#include "engine/platform/KeyValueStore.h"
#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace KestroCat::Analytics {

namespace {

constexpr const char* AdjustService = "adjust";

struct State {
    bool launched = false;
    // Read from the per-device store when first needed: true while the event is still due.
    std::optional<bool> firstStarGame;
    std::optional<bool> firstOpenBox;
};

State& Current() {
    static State state;
    return state;
}

bool Due(std::optional<bool>& flag, const char* key) {
    if (!flag) {
        flag = Engine::KeyValueStore::Instance().GetString(key).empty();
    }
    return *flag;
}

void TrackOnce(std::optional<bool>& flag, const char* key, const std::string& token) {
    if (!Due(flag, key) || !Current().launched || token.empty()) {
        return;
    }
    AnalyticsEventLog::Instance().Append(AdjustService, "track_event", {{"eventToken", token}});
    Engine::KeyValueStore& store = Engine::KeyValueStore::Instance();
    store.SetString(key, AdjustHelper::SentValue);
    store.Save();
    flag = false;
}

} // namespace

void AdjustHelper::Init() {
    const AnalyticsSettings& settings = AnalyticsSettings::Current();
    State& state = Current();
    state.launched = !settings.adjustAppToken.empty();
    if (!state.launched) {
        return;
    }
    // Production environment, verbose level: what the mobile build launches the SDK with. The
    // SDK's own callbacks only write debug lines, which this build does not keep.
    AnalyticsEventLog::Instance().Append(
        AdjustService, "start",
        {{"appToken", settings.adjustAppToken}, {"environment", "production"}, {"logLevel", "verbose"}});
}

void AdjustHelper::TrackEnterStarGameEvent() {
    TrackOnce(Current().firstStarGame, FirstStarGameKey, AnalyticsSettings::Current().adjustStarGameToken);
}

void AdjustHelper::TrackEnterOpenBoxEvent() {
    TrackOnce(Current().firstOpenBox, FirstOpenBoxKey, AnalyticsSettings::Current().adjustOpenBoxToken);
}

void AdjustHelper::ResetForTesting() {
    Current() = State{};
}

} // namespace KestroCat::Analytics
