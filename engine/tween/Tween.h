#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// A value animated over game time: after the delay it calls its apply step with the eased
// progress each frame until the duration has passed, then its completion callback. A tween whose
// target object is destroyed stops silently. The TweenManager advances the tweens it holds.
class Tween {
public:
    using Apply = std::function<void(float eased, bool snapping)>;
    using Begin = std::function<void()>;

    Tween(Begin begin, Apply apply, float duration);
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetId(std::string id);
    // Passed to the apply step; position tweens round to whole units.
    Tween& SetSnapping(bool snapping);
    Tween& SetTarget(const Object& target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);

    const std::string& Id() const { return _id; }
    bool Snapping() const { return _snapping; }
    float Duration() const { return _duration; }
    float Delay() const { return _delay; }
    // Delay plus duration.
    virtual float TotalDuration() const { return _delay + _duration; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    bool IsActive() const { return !_complete && !_killed; }
    bool TargetAlive() const;

    // Moves to this many seconds after the start; returns true once finished (or dead).
    virtual bool Goto(double elapsed);
    bool Advance(double delta) { return Goto(_elapsed + delta); }
    // Stops it; with complete it first jumps to the end and runs the completion callback.
    void Kill(bool complete = false);

protected:
    Tween() = default;
    void Finish();
    double _elapsed = 0;

private:
    Begin _begin;
    Apply _apply;
    float _duration = 0;
    float _delay = 0;
    Ease _ease = Ease::OutQuad;
    bool _snapping = false;
    std::string _id;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
    std::shared_ptr<ObjectLifetime> _target;
    bool _hasTarget = false;
    bool _begun = false;
    bool _complete = false;
    bool _killed = false;
};

} // namespace Engine
