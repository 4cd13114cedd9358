#pragma once

namespace KorvSDK::InAppPurchase {

enum class KorvPayMode { Debug = 0, Release = 1 };

} // namespace KorvSDK::InAppPurchase
