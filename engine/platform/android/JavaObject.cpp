/*
 * Sends instance calls to the runtime that made the object, even if another is installed now; the
 * locked pointer keeps that runtime alive during the call.
 */
#include "engine/platform/android/JavaObject.h"

#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaRuntime.h"

namespace Engine::Android {

JavaValue JavaObject::Call(const std::string& method, const JavaArgs& args) {
    std::shared_ptr<JavaRuntime> runtime = _runtime.lock();
    if (!runtime) {
        throw JavaException("java.lang.IllegalStateException: the runtime of " + _className + " is gone");
    }
    return runtime->CallInstance(*this, method, args);
}

} // namespace Engine::Android
