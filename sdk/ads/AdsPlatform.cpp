/*
 * Keeps the process-wide set of advert factories, chosen at compile time until Set replaces it.
 * Current returns a copy made under the lock, so callers run the factories without holding it, and
 * a later Set does not alter a copy already taken.
 */
#include "sdk/ads/AdsPlatform.h"

#include "sdk/ads/android/AndroidAdsPlatform.h"
#include "sdk/ads/ios/IosAdsPlatform.h"
#include "sdk/ads/standalone/StandaloneAdsPlatform.h"

#include <mutex>

namespace KorvSDK {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Callers must hold Lock while they use the reference. The first call runs Default under that
// lock, so a Make that called Current or Set would lock the same mutex twice.
AdsPlatform& Slot() {
    static AdsPlatform platform = AdsPlatform::Default();
    return platform;
}

} // namespace

AdsPlatform AdsPlatform::Default() {
#if defined(__ANDROID__)
    return Android::AndroidAdsPlatform::Make();
#elif defined(__APPLE__) && defined(KESTROCAT_IOS)
    return iOS::IosAdsPlatform::Make();
#else
    return Standalone::StandaloneAdsPlatform::Make();
#endif
}

AdsPlatform AdsPlatform::Current() {
    std::lock_guard lock(Lock());
    return Slot();
}

void AdsPlatform::Set(AdsPlatform platform) {
    std::lock_guard lock(Lock());
    Slot() = std::move(platform);
}

void AdsPlatform::ResetForTesting() {
    Set(Default());
}

} // namespace KorvSDK
