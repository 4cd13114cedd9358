#pragma once

#include <string>

namespace KorvSDK::InAppPurchase {

// Java names of the native payment bridge.
struct PayJava {
    PayJava() = delete;

    static constexpr const char* kPackage = "com.plim.proj_android_bridge";
    static std::string Name(const char* simpleName) { return std::string(kPackage) + "." + simpleName; }
};

} // namespace KorvSDK::InAppPurchase
