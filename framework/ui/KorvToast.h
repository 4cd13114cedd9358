#pragma once

#include <string>
#include <string_view>

namespace KorvFramework {

// Short messages over the interface: the player's news of what failed or succeeded. Callable
// from any thread; the display always happens on the main thread (at once when called there,
// else at the next frame through the dispatcher). A new toast replaces the one showing.
class KorvToast {
public:
    KorvToast() = delete;

    static constexpr float kDefaultSeconds = 3.0f;

    // Top centre, for 3 seconds. An empty message shows nothing.
    static void Show(std::string_view message);
    // Middle of the screen, for `duration` seconds. An empty message shows nothing.
    static void ShowCenter(std::string_view message, float duration = kDefaultSeconds);
    // Removes the toast that is showing.
    static void Dismiss();
};

} // namespace KorvFramework
