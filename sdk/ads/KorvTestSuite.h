#pragma once

#include "sdk/ads/ITestSuite.h"

#include <memory>

namespace KorvSDK {

// Opens the native SDK's own test suite.
class KorvTestSuite {
public:
    // Binds the platform's test-suite starter.
    void Init();
    void StartTestSuite();

    bool IsBound() const { return _client != nullptr; }

private:
    std::shared_ptr<ITestSuite> _client;
};

} // namespace KorvSDK
