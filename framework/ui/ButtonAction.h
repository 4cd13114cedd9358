#pragma once

#include <cstdint>
#include <functional>

namespace KorvFramework {

// One click handler behind a tap guard: a tap less than `duration` milliseconds of wall-clock
// time after the last accepted one is ignored, one in the same millisecond included. A clock that
// moved backwards lets the tap through.
class ButtonAction {
public:
    ButtonAction(std::function<void()> call, int32_t duration, bool playEffect)
        : _duration(duration), _call(std::move(call)), _playEffect(playEffect) {}

    // Runs on every click of the button.
    void Action();

    int64_t LastClickTime() const { return _lastClickTime; }
    int32_t Duration() const { return _duration; }
    bool PlayEffect() const { return _playEffect; }

private:
    // 0 before the first accepted tap.
    int64_t _lastClickTime = 0;
    bool _accepted = false;
    int32_t _duration = 0;
    std::function<void()> _call;
    bool _playEffect = true;
};

} // namespace KorvFramework
