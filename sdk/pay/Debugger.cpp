#include "sdk/pay/Debugger.h"

#include "engine/core/Log.h"

namespace KorvSDK::InAppPurchase {

void Debugger::Log(std::string_view value) {
    if (enable.load()) {
        Engine::Log::Info("[KorvPay_Velto] {}", value);
    }
}

} // namespace KorvSDK::InAppPurchase
