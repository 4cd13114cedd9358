/*
 * Reaches the native test suite through static Java calls; registration happens in the
 * constructor, so it is attempted before any start.
 */
#include "sdk/ads/android/AndroidTestSuite.h"

#include "sdk/ads/android/AdsJava.h"

namespace KorvSDK::Android {

AndroidTestSuite::AndroidTestSuite() {
    AdsJava::CallStatic(AdsJava::Name("TestSuiteStarter"), "registerBroadcaster");
}

void AndroidTestSuite::StartTestSuite() {
    AdsJava::CallStatic(AdsJava::Name("TestSuiteStarter"), "startTestSuite");
}

} // namespace KorvSDK::Android
