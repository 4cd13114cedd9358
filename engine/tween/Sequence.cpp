/*
 * Records steps with start times, then plays them by giving each started step its own local time.
 * The append and join calls place steps by the current length or the last start, so the order of
 * the building calls decides the timing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace Engine {

Sequence& Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
    if (!tween) {
        return *this;
    }
    // Left in the manager, the tween would be advanced there as well as by this sequence.
    TweenManager::Instance().Remove(*tween);
    at = std::max(at, 0.0f);
    // The tween's delay counts, so set it before inserting: at 1 with a total of 1.5, a length of
    // 2 grows to 2.5.
    _length = std::max(_length, at + tween->TotalDuration());
    _lastStart = at;
    _steps.push_back({at, std::move(tween), nullptr, false});
    return *this;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    return Insert(_length, std::move(tween));
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    return Insert(_lastStart, std::move(tween));
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A Join after the interval starts with the pause, not with the tween before it.
    _lastStart = _length;
    _length += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(_length, std::move(callback));
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    _steps.push_back({std::max(at, 0.0f), nullptr, std::move(callback), false});
    _length = std::max(_length, at);
    return *this;
}

bool Sequence::Goto(double elapsed) {
    if (!IsActive()) {
        return true;
    }
    _elapsed = std::max(elapsed, 0.0);
    const double local = _elapsed - Delay();
    if (local < 0) {
        return false;
    }
    // Steps in timeline order, so callbacks and tweens at the same time run as they were added.
    for (std::size_t i = 0; i < _steps.size(); ++i) {
        Step& step = _steps[i];
        if (local < step.at) {
            continue;
        }
        if (step.tween) {
            step.tween->Goto(local - step.at);
        } else if (!step.called) {
            // Set before the call, so a callback that re-enters Goto does not run itself again.
            step.called = true;
            if (step.callback) {
                step.callback();
            }
        }
        // A step may have killed this sequence; the remaining steps must then not run.
        if (!IsActive()) {
            return true;
        }
    }
    if (local >= _length) {
        Finish();
        return true;
    }
    return false;
}

} // namespace Engine
