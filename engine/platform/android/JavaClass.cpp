/*
 * Forwards static calls and construction to the runtime installed at that moment; the pointer from
 * Require keeps it alive until the call ends.
 */
#include "engine/platform/android/JavaClass.h"

#include "engine/platform/android/JavaRuntime.h"

namespace Engine::Android {

JavaValue JavaClass::CallStatic(const std::string& method, const JavaArgs& args) const {
    return JavaRuntime::Require(_name)->CallStatic(_name, method, args);
}

JavaObjectRef JavaClass::New(const JavaArgs& args) const {
    return JavaRuntime::Require(_name)->New(_name, args);
}

} // namespace Engine::Android
