#pragma once

#include "engine/platform/android/JavaProxy.h"

#include <memory>

namespace KorvSDK::Android {

class RewardVideoAd;

// KorvRewardVideoAdListener around one bridge object. Load success and failure, close, rewarded
// and error are raised on the main thread; start, playing, finish and click at once.
class KorvRewardVideoAdListenerProxy : public Engine::Android::JavaProxy {
public:
    explicit KorvRewardVideoAdListenerProxy(std::weak_ptr<RewardVideoAd> target);
};

} // namespace KorvSDK::Android
