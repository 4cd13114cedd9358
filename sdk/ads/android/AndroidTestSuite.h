#pragma once

#include "sdk/ads/ITestSuite.h"

namespace KorvSDK::Android {

// The native SDK's test suite; constructing it registers the SDK's test broadcaster.
class AndroidTestSuite : public ITestSuite {
public:
    AndroidTestSuite();

    void StartTestSuite() override;
};

} // namespace KorvSDK::Android
