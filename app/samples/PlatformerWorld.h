#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace KestroCat::Samples {

// What the player asks of the cat during one step.
struct PlatformerInput {
    bool left = false;
    bool right = false;
    // The jump key is down: a jump released early rises less high.
    bool jumpHeld = false;
    // The jump key went down since the last step; remembered for a short while, so a press just
    // before landing still jumps.
    bool jumpPressed = false;
};

// A level in world units (y up, origin at the lower left): solid platforms (the ground: walls on
// every side), ledges (the cat jumps up through them and lands on their tops), the fish to
// collect and where the cat starts (its lower-left corner).
struct PlatformerLevel {
    Engine::Vector2 size;
    Engine::Vector2 start;
    Engine::Vector2 catSize;
    std::vector<Engine::Rect> platforms;
    std::vector<Engine::Rect> ledges;
    std::vector<Engine::Rect> fish;
};

// The platformer's rules, apart from drawing and keys, so they run the same in a test: the cat
// runs, falls, jumps off the ground (or just after leaving it), stops at walls and ceilings,
// lands on tops (of ledges only from above), stays inside the world's sides, collects the fish it touches
// and, having fallen below the world, starts again at the start with its fish kept. Stepped at a fixed rate.
class PlatformerWorld {
public:
    static constexpr double kStepSeconds = 1.0 / 120;
    static constexpr float kRunSpeed = 450;
    static constexpr float kAcceleration = 3600;
    static constexpr float kGravity = 2600;
    static constexpr float kFallSpeed = 1800;
    static constexpr float kJumpSpeed = 1250;
    // Letting go of the jump key while rising keeps at most this share of the jump speed.
    static constexpr float kJumpCut = 0.45f;
    static constexpr double kCoyoteSeconds = 0.08;
    static constexpr double kJumpBufferSeconds = 0.12;

    explicit PlatformerWorld(PlatformerLevel level);

    // Back to the start: the cat at its place, at rest, every fish back, no falls.
    void Restart();
    void Step(const PlatformerInput& input);

    const PlatformerLevel& Level() const { return _level; }
    Engine::Rect Cat() const { return {_position.x, _position.y, _level.catSize.x, _level.catSize.y}; }
    Engine::Vector2 Velocity() const { return _velocity; }
    bool Grounded() const { return _grounded; }
    // +1 facing right, -1 facing left.
    int Facing() const { return _facing; }
    bool Collected(size_t fish) const { return _collected.at(fish); }
    int CollectedCount() const { return _collectedCount; }
    int FishCount() const { return static_cast<int>(_level.fish.size()); }
    // Every fish collected: the cat no longer answers the keys.
    bool Won() const { return FishCount() > 0 && _collectedCount == FishCount(); }
    int Falls() const { return _falls; }
    // Steps since the start, for the run animation.
    long Steps() const { return _steps; }

private:
    void MoveX(float dx);
    void MoveY(float dy);

    PlatformerLevel _level;
    Engine::Vector2 _position;
    Engine::Vector2 _velocity;
    bool _grounded = false;
    int _facing = 1;
    double _sinceGrounded = 1; // seconds since the cat last stood on something
    double _jumpBuffer = 0;    // seconds a jump press is still waiting
    std::vector<bool> _collected;
    int _collectedCount = 0;
    int _falls = 0;
    long _steps = 0;
};

} // namespace KestroCat::Samples
