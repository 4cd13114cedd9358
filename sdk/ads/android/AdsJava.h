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
    // GCC 12, once it inlines this into a file compiled on its own (a build without unity groups),
    // takes the move of the joined string's short buffer for an access past its end and warns
    // from the standard library (-Warray-bounds, then -Wstringop-overflow) in the bridges that
    // call it: a known false positive of that compiler on std::string's operator+. The lengths
    // are plain, so the two are silenced here and only here.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
    static std::string Name(const char* simpleName) {
        return std::string(kPackage) + "." + simpleName;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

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
