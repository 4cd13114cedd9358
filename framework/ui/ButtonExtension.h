#pragma once

#include "engine/ui/Button.h"

#include <cstdint>
#include <functional>
#include <string>

namespace KorvFramework {

// Attaches click handlers to buttons with a tap guard and the press feedback
// (ButtonClickHandler). Handlers attached twice run twice. A null button is ignored.
class ButtonExtension {
public:
    ButtonExtension() = delete;

    static constexpr int32_t kDefaultGuardMilliseconds = 500;
    // The effect an accepted tap plays (below "Audio/") when its listener was attached with the
    // effect on; empty plays none. The game sets it; main thread.
    inline static std::string tapEffect;

    // Taps closer than `duration` ms to the last accepted one are ignored.
    static void AddMyListener(Engine::Button* button, std::function<void()> call, bool playEffect = true,
                              int32_t duration = kDefaultGuardMilliseconds);
    // The same with the effect on; the default duration 0 passes every tap on.
    static void AddListenerWithEffect(Engine::Button* button, std::function<void()> call,
                                      int32_t duration = 0);
};

} // namespace KorvFramework
