#include "framework/android/AndroidUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/android/JavaRuntime.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace KorvFramework::AndroidUtils {

namespace {

using Engine::Android::JavaArgs;
using Engine::Android::JavaValue;

constexpr int kUnknownHeight = -1;

std::atomic<int>& StatusBarCache() {
    static std::atomic<int> height{kUnknownHeight};
    return height;
}

struct DeviceIdCache {
    std::mutex lock;
    std::string value;
};

DeviceIdCache& DeviceIdStore() {
    static DeviceIdCache cache;
    return cache;
}

// Calls the static method and hands its answer to `read`; none when there is no runtime or the
// call or the read failed. The runtime is called outside any lock of ours.
template <class Read>
auto Call(const char* method, const JavaArgs& args, Read read) -> std::optional<decltype(read(JavaValue{}))> {
    const auto runtime = Engine::Android::JavaRuntime::Current();
    if (!runtime) {
        Engine::Log::Debug("[AndroidUtils] {}: no Java runtime", method);
        return std::nullopt;
    }
    try {
        return read(runtime->CallStatic(ClassName, method, args));
    } catch (const std::exception& error) {
        Engine::Log::Warning("[AndroidUtils] {} failed: {}", method, error.what());
        return std::nullopt;
    }
}

void CallVoid(const char* method, const JavaArgs& args = {}) {
    Call(method, args, [](const JavaValue&) { return true; });
}

} // namespace

int StatusBarHeight() {
    const int cached = StatusBarCache().load(std::memory_order_acquire);
    if (cached != kUnknownHeight) {
        return cached;
    }
    const std::optional<int> height =
        Call("getStatusBarHeight", {}, [](const JavaValue& value) { return value.AsInt(); });
    if (!height) {
        return 0;
    }
    StatusBarCache().store(*height, std::memory_order_release);
    return *height;
}

std::string DeviceId() {
    DeviceIdCache& cache = DeviceIdStore();
    {
        std::lock_guard lock(cache.lock);
        if (!cache.value.empty()) {
            return cache.value;
        }
    }
    std::string id = Call("getDeviceId", {}, [](const JavaValue& value) {
                         return value.AsString();
                     }).value_or(std::string());
    if (!id.empty()) {
        std::lock_guard lock(cache.lock);
        cache.value = id;
    }
    return id;
}

void Init() {
    CallVoid("initDeviceId");
    CallVoid("setStatusBar", {true});
    CallVoid("InitSslHandshake");
}

void GoSettings() {
    CallVoid("goSettings");
}

void GoToGooglePlay() {
    CallVoid("goToGooglePlay");
}

void Vibrate(std::int64_t milliseconds) {
    CallVoid("SetVibrate", {milliseconds});
}

void ResetForTesting() {
    StatusBarCache().store(kUnknownHeight, std::memory_order_release);
    std::lock_guard lock(DeviceIdStore().lock);
    DeviceIdStore().value.clear();
}

} // namespace KorvFramework::AndroidUtils
