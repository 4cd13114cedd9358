#pragma once

#include "engine/platform/android/JavaValue.h"
#include "sdk/ads/KorvAdRevenueEntity.h"
#include "sdk/ads/KorvEvent.h"
#include "sdk/ads/QuibBanner.h"
#include "sdk/ads/QuibInterstitial.h"
#include "sdk/ads/QuibNative.h"
#include "sdk/ads/QuibVideo.h"

namespace KorvSDK::Android {

// Reads the native SDK's entity objects through their getters. No object, or an object whose
// getters fail, gives no record.
class AndroidEntities {
public:
    AndroidEntities() = delete;

    static QuibVideoPtr ToQuibVideo(const Engine::Android::JavaValue& object);
    static QuibBannerPtr ToQuibBanner(const Engine::Android::JavaValue& object);
    static QuibInterstitialPtr ToQuibInterstitial(const Engine::Android::JavaValue& object);
    static QuibNativePtr ToQuibNative(const Engine::Android::JavaValue& object);
    static KorvEventPtr ToKorvEvent(const Engine::Android::JavaValue& object);
    static KorvAdRevenueEntityPtr ToRevenue(const Engine::Android::JavaValue& object);
    // A new Java QuibNative filled through its setters; nullptr when none can be made.
    static Engine::Android::JavaObjectRef ToJava(const QuibNative& record);
};

} // namespace KorvSDK::Android
