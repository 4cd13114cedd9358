/*
 * Plays one animation from an absolute elapsed time: Goto waits out the delay, runs the begin step
 * once, applies the eased progress and finishes when the progress reaches 1. Completed and killed
 * are final states, and in either one later Goto and Kill calls do nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

namespace Engine {

Tween::Tween(Begin begin, Apply apply, float duration)
    : _begin(std::move(begin)), _apply(std::move(apply)), _duration(std::max(duration, 0.0f)) {}

Tween& Tween::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    _delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    _id = std::move(id);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    _snapping = snapping;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    // Keeps the shared lifetime record, so the alive check does not have to touch the target
    // itself.
    _target = target.Lifetime();
    _hasTarget = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    _onUpdate = std::move(callback);
    return *this;
}

bool Tween::TargetAlive() const {
    return !_hasTarget || (_target && _target->alive.load());
}

bool Tween::Goto(double elapsed) {
    if (!IsActive()) {
        return true;
    }
    if (!TargetAlive()) {
        _killed = true;
        return true;
    }
    _elapsed = std::max(elapsed, 0.0);
    if (_elapsed < _delay) {
        return false;
    }
    if (!_begun) {
        _begun = true;
        if (_begin) {
            _begin();
        }
    }
    const double local = _elapsed - _delay;
    // A duration of zero goes straight to 1 without dividing. With delay 1 and duration 2, an
    // elapsed time of 2 gives t = 0.5.
    const float t = _duration > 0 ? static_cast<float>(std::min(local / _duration, 1.0)) : 1.0f;
    if (_apply) {
        _apply(Easing::Evaluate(_ease, t), _snapping);
    }
    if (_onUpdate) {
        _onUpdate();
    }
    if (t >= 1) {
        Finish();
        return true;
    }
    return false;
}

void Tween::Finish() {
    // Set first, so a Kill or Goto made by the callback returns at once.
    _complete = true;
    if (_onComplete) {
        // Runs a copy, so the callback may replace _onComplete while it is executing.
        auto callback = _onComplete;
        callback();
    }
}

void Tween::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (complete) {
        // The extra second puts the time clearly past the end, whatever the rounding of the float
        // sum.
        Goto(TotalDuration() + 1.0);
        if (!_complete && !_killed) {
            Finish();
        }
    } else {
        _killed = true;
    }
}

} // namespace Engine
