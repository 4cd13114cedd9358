#pragma once

#include "engine/platform/android/JavaValue.h"

#include <optional>
#include <string>

namespace KorvSDK::Android {

// Java names of the native advertising SDK and guarded calls into it: a failed call is logged
// and answers null, so the bridges never throw.
class AdsJava {
public:
    AdsJava() = delete;

    static constexpr const char* kPackage = "com.korvmobi.korvmobiveltoplugin";
    static constexpr const char* kQuibNativeClass = "com.quibmobi.sdk.export.entity.QuibNative";
    static std::string Name(const char* simpleName) { return std::string(kPackage) + "." + simpleName; }

    static Engine::Android::JavaValue Call(const Engine::Android::JavaObjectRef& object,
                                           const std::string& method,
                                           const Engine::Android::JavaArgs& args = {});
    static Engine::Android::JavaValue CallStatic(const std::string& className, const std::string& method,
                                                 const Engine::Android::JavaArgs& args = {});
    // The object of a class's static getInstance(), or nullptr.
    static Engine::Android::JavaObjectRef GetInstance(const std::string& className);
    // A boolean answer; anything else reads as false.
    static bool IsTrue(const Engine::Android::JavaValue& value);
    static std::string Text(const Engine::Android::JavaValue& value);
};

} // namespace KorvSDK::Android
