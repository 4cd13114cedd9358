/*
 * Takes the test-suite starter from the current platform table and forwards start requests to it;
 * a start before Init does nothing.
 */
#include "sdk/ads/KorvTestSuite.h"

#include "sdk/ads/AdsPlatform.h"

namespace KorvSDK {

void KorvTestSuite::Init() {
    AdsPlatform platform = AdsPlatform::Current();
    // A platform with no maker leaves the client null, which IsBound reports as false.
    _client = platform.testSuite ? platform.testSuite() : nullptr;
}

void KorvTestSuite::StartTestSuite() {
    if (_client) {
        _client->StartTestSuite();
    }
}

} // namespace KorvSDK
