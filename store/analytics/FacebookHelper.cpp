#include "store/analytics/FacebookHelper.h"

#include "store/analytics/AnalyticsEventLog.h"

namespace KestroCat::Analytics {

void FacebookHelper::Init() {
    AnalyticsEventLog::Instance().Append("facebook", "start");
}

} // namespace KestroCat::Analytics
