/*
 * Lets the bridges chain Java calls without checking each step. The two guarded calls answer a
 * default value on failure, and the readers test the type before unpacking, so a failed call ends
 * up as false, an empty string or a null object. GetInstance may yield that null object, and Call
 * accepts it.
 */
#include "sdk/ads/android/AdsJava.h"

#include "engine/platform/android/JavaClass.h"
#include "engine/platform/android/JavaObject.h"
#include "sdk/ads/KorvUtil.h"

namespace KorvSDK::Android {

using Engine::Android::JavaValue;

JavaValue AdsJava::Call(const Engine::Android::JavaObjectRef& object, const std::string& method,
                        const Engine::Android::JavaArgs& args) {
    // A null object is answered without a log line, so after a failed GetInstance only the first
    // failure is reported.
    if (!object) {
        return {};
    }
    try {
        return object->Call(method, args);
    } catch (const std::exception& error) {
        KorvUtil::LogError(method + " failed: " + error.what());
        return {};
    }
}

JavaValue AdsJava::CallStatic(const std::string& className, const std::string& method,
                              const Engine::Android::JavaArgs& args) {
    try {
        // The class is looked up inside the try as well, so a failure there is handled like a
        // failed call.
        return Engine::Android::JavaClass(className).CallStatic(method, args);
    } catch (const std::exception& error) {
        KorvUtil::LogError(className + "." + method + " failed: " + error.what());
        return {};
    }
}

Engine::Android::JavaObjectRef AdsJava::GetInstance(const std::string& className) {
    JavaValue instance = CallStatic(className, "getInstance");
    return instance.GetType() == JavaValue::Type::Object ? instance.AsObject() : nullptr;
}

bool AdsJava::IsTrue(const JavaValue& value) {
    return value.GetType() == JavaValue::Type::Bool && value.AsBool();
}

std::string AdsJava::Text(const JavaValue& value) {
    return value.GetType() == JavaValue::Type::String ? value.AsString() : std::string();
}

} // namespace KorvSDK::Android
