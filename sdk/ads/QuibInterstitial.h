#pragma once

#include "sdk/ads/AdBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvSDK {

// Result of an interstitial load.
class QuibInterstitial : public AdBase {};

using QuibInterstitialPtr = std::shared_ptr<QuibInterstitial>;

} // namespace KorvSDK
