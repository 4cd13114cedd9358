#pragma once

#include <atomic>

namespace KestroCat::Analytics {

// Analytics events, remote configuration and crash reporting. On the desktop build the
// analytics event log is the service, so its dependencies are always available and each start
// step is recorded there.
class JsFirebaseManager {
public:
    JsFirebaseManager() = delete;

    static constexpr const char* FirstGameKey = "first_game_firebase";

    static void Init();
    static bool IsInitialized() { return _isInitialized.load(); }

private:
    inline static std::atomic<bool> _isInitialized{false};
};

} // namespace KestroCat::Analytics
