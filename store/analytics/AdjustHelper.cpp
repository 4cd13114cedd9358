#include "store/analytics/AdjustHelper.h"

#include "store/analytics/AnalyticsEventLog.h"

namespace KestroCat::Analytics {

void AdjustHelper::Init() {
    // Production environment, verbose level: what the mobile build launches the SDK with.
    AnalyticsEventLog::Instance().Append("adjust", "start",
                                         {{"environment", "production"}, {"logLevel", "verbose"}});
}

} // namespace KestroCat::Analytics
