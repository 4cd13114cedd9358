#pragma once

#include "sdk/ads/AdsPlatform.h"

namespace KorvSDK::Android {

// The Android bridge for every advert kind and the entry object.
class AndroidAdsPlatform {
public:
    AndroidAdsPlatform() = delete;

    static AdsPlatform Make();
};

} // namespace KorvSDK::Android
