#pragma once

#include <atomic>
#include <string_view>

namespace KorvSDK::InAppPurchase {

// The payment SDK's log switch; lines go to the engine log as "[KorvPay_Velto] <text>".
class Debugger {
public:
    Debugger() = delete;

    static inline std::atomic<bool> enable{true};

    static void Log(std::string_view value);
};

} // namespace KorvSDK::InAppPurchase
