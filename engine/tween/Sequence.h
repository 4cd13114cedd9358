#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Tweens, pauses and callbacks on one timeline. Append puts a step after everything so far; Join
// starts a tween together with the previous step; Insert places one at a time. A tween placed in a
// sequence is taken from the TweenManager: the sequence drives it.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& Join(std::shared_ptr<Tween> tween);
    Sequence& Insert(float at, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    float TotalDuration() const override { return Delay() + _length; }
    bool Goto(double elapsed) override;

private:
    struct Step {
        float at = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool called = false;
    };

    std::vector<Step> _steps;
    float _length = 0;
    float _lastStart = 0;
};

} // namespace Engine
