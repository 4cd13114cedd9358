/*
 * Holds the one installed runtime of the process behind a mutex. Install swaps it, and Current
 * returns a shared copy, so a caller can go on using its runtime after another is installed.
 */
#include "engine/platform/android/JavaRuntime.h"

#include "engine/platform/android/JavaException.h"

#include <mutex>

namespace Engine::Android {

namespace {

// A function-local static is built on first use, so Install also works during static
// initialization.
std::mutex& RuntimeLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<JavaRuntime>& Installed() {
    static std::shared_ptr<JavaRuntime> runtime;
    return runtime;
}

} // namespace

void JavaRuntime::Install(std::shared_ptr<JavaRuntime> runtime) {
    std::lock_guard lock(RuntimeLock());
    Installed() = std::move(runtime);
}

std::shared_ptr<JavaRuntime> JavaRuntime::Current() {
    std::lock_guard lock(RuntimeLock());
    return Installed();
}

std::shared_ptr<JavaRuntime> JavaRuntime::Require(const std::string& className) {
    std::shared_ptr<JavaRuntime> runtime = Current();
    if (!runtime) {
        throw JavaException("java.lang.NoClassDefFoundError: " + className + " (no Java runtime)");
    }
    return runtime;
}

} // namespace Engine::Android
