#include "store/analytics/FacebookHelper.h"

#include "store/analytics/AnalyticsEventLog.h"
#include "store/analytics/AnalyticsSettings.h"

#include <nlohmann/json.hpp>

namespace KestroCat::Analytics {

void FacebookHelper::Init() {
    const std::string& appId = AnalyticsSettings::Current().facebookAppId;
    if (appId.empty()) {
        return;
    }
    // The SDK's init-complete and game-hidden callbacks, and its "FB init with: " line, only
    // write debug lines, which this build does not keep.
    AnalyticsEventLog::Instance().Append("facebook", "start", {{"appId", appId}});
}

} // namespace KestroCat::Analytics
