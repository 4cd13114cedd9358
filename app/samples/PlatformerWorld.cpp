/*
 * Advances the cat by one fixed step at a time. Step settles the speed from the input, the jump
 * timers and gravity, moves along x and then y with collisions resolved after each, and finally
 * handles a fall out of the world and the fish touched. The order matters: the jump test uses the
 * _grounded left by the previous step, because MoveY clears it and finds it anew.
 */
#include "app/samples/PlatformerWorld.h"

#include <algorithm>
#include <cmath>

namespace KestroCat::Samples {

namespace {

// Touching edges do not count: a cat whose bottom is at 40 on a platform whose top is at 40
// overlaps by height 0, so MoveX does not take the floor for a wall.
bool Overlaps(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Rect overlap = a.Intersect(b);
    return overlap.width > 0 && overlap.height > 0;
}

// Stops exactly on the target. With a step of 3600 / 120 = 30, a speed of 440 heading for 450
// becomes 450, not 470.
float Approach(float value, float target, float step) {
    return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

} // namespace

PlatformerWorld::PlatformerWorld(PlatformerLevel level) : _level(std::move(level)) {
    Restart();
}

void PlatformerWorld::Restart() {
    _position = _level.start;
    _velocity = {};
    _grounded = false;
    _facing = 1;
    // Any value above kCoyoteSeconds will do: it keeps a cat that has not landed yet from jumping
    // in the air.
    _sinceGrounded = 1;
    _jumpBuffer = 0;
    _collected.assign(_level.fish.size(), false);
    _collectedCount = 0;
    _falls = 0;
    _steps = 0;
}

void PlatformerWorld::Step(const PlatformerInput& given) {
    constexpr auto dt = static_cast<float>(kStepSeconds);
    ++_steps;
    // After the win only the input is blanked; the cat still slows down, falls and lands.
    const PlatformerInput input = Won() ? PlatformerInput{} : given;

    // Both keys together cancel to 0, which brakes the cat and keeps the way it was facing.
    const int direction = (input.right ? 1 : 0) - (input.left ? 1 : 0);
    if (direction != 0) {
        _facing = direction;
    }
    _velocity.x = Approach(_velocity.x, kRunSpeed * static_cast<float>(direction), kAcceleration * dt);

    _jumpBuffer = input.jumpPressed ? kJumpBufferSeconds : std::max(0.0, _jumpBuffer - kStepSeconds);
    _sinceGrounded = _grounded ? 0 : _sinceGrounded + kStepSeconds;
    // Either timer can bridge a gap: a press up to 0.12 seconds before landing, or a landing up to
    // 0.08 seconds before the press.
    if (_jumpBuffer > 0 && _sinceGrounded <= kCoyoteSeconds) {
        _velocity.y = kJumpSpeed;
        _jumpBuffer = 0;
        _sinceGrounded = kCoyoteSeconds + kStepSeconds; // one jump per take-off
    }
    // Caps the rise at 1250 * 0.45 = 562.5 once the key is up; slower rises and falls are
    // untouched.
    if (!input.jumpHeld && _velocity.y > kJumpSpeed * kJumpCut) {
        _velocity.y = kJumpSpeed * kJumpCut;
    }
    // Gravity also pulls on a standing cat. That small downward move makes MoveY meet the floor in
    // each step and set _grounded again.
    _velocity.y = std::max(_velocity.y - kGravity * dt, -kFallSpeed);

    // One axis at a time, so a wall stops the run without stopping the fall, and a landing the
    // fall without the run.
    MoveX(_velocity.x * dt);
    MoveY(_velocity.y * dt);

    // The cat counts as fallen only when its top edge is below 0, so it is wholly out of sight.
    if (_position.y + _level.catSize.y < 0) {
        ++_falls;
        _position = _level.start;
        _velocity = {};
        _grounded = false;
        _sinceGrounded = 1;
    }
    const Engine::Rect cat = Cat();
    for (size_t i = 0; i < _level.fish.size(); ++i) {
        if (!_collected[i] && Overlaps(cat, _level.fish[i])) {
            _collected[i] = true;
            ++_collectedCount;
        }
    }
}

void PlatformerWorld::MoveX(float dx) {
    // The inner max keeps the upper bound from dropping below 0, which clamp needs, when the cat
    // is wider than the world.
    _position.x = std::clamp(_position.x + dx, 0.0f, std::max(0.0f, _level.size.x - _level.catSize.x));
    for (const Engine::Rect& platform : _level.platforms) {
        if (!Overlaps(Cat(), platform)) {
            continue;
        }
        _position.x = dx > 0 ? platform.x - _level.catSize.x : platform.x + platform.width;
        _velocity.x = 0;
    }
}

void PlatformerWorld::MoveY(float dy) {
    const float bottomBefore = _position.y;
    _position.y += dy;
    _grounded = false;
    if (dy <= 0) {
        for (const Engine::Rect& ledge : _level.ledges) {
            const float top = ledge.y + ledge.height;
            const bool across =
                _position.x < ledge.x + ledge.width && _position.x + _level.catSize.x > ledge.x;
            // Lands only if the bottom crossed the top edge in this step. With a top at 100,
            // moving from 104 to 92 lands at 100, while a cat starting at 95 keeps falling
            // through.
            if (across && bottomBefore >= top && _position.y < top) {
                _position.y = top;
                _velocity.y = 0;
                _grounded = true;
            }
        }
    }
    for (const Engine::Rect& platform : _level.platforms) {
        if (!Overlaps(Cat(), platform)) {
            continue;
        }
        // The direction of the move tells floor from ceiling: going down puts the cat on top,
        // going up puts it under the platform without grounding it.
        if (dy <= 0) {
            _position.y = platform.y + platform.height;
            _grounded = true;
        } else {
            _position.y = platform.y - _level.catSize.y;
        }
        _velocity.y = 0;
    }
}

} // namespace KestroCat::Samples
