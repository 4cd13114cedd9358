#pragma once

#include "engine/platform/android/JavaValue.h"

#include <memory>
#include <string>

namespace Engine::Android {

// The back end that Java calls go through: JNI on a device, a recording stand-in elsewhere.
// Implementations are thread-safe: native SDK threads call proxies while the main thread calls
// Java.
class JavaRuntime : public std::enable_shared_from_this<JavaRuntime> {
public:
    virtual ~JavaRuntime() = default;

    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 const JavaArgs& args) = 0;
    virtual JavaValue CallInstance(const JavaObject& object, const std::string& method,
                                   const JavaArgs& args) = 0;
    virtual JavaObjectRef New(const std::string& className, const JavaArgs& args) = 0;

    // nullptr uninstalls. Objects keep the runtime that made them.
    static void Install(std::shared_ptr<JavaRuntime> runtime);
    static std::shared_ptr<JavaRuntime> Current();
    // Current(), or a JavaException naming the class when none is installed.
    static std::shared_ptr<JavaRuntime> Require(const std::string& className);
};

} // namespace Engine::Android
