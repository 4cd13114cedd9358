#pragma once

#include "app/samples/PlatformerWorld.h"
#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
struct Sprite;
} // namespace Engine

namespace KestroCat::Samples {

// A small platformer on the engine: the cat runs with the held arrows and jumps with Space (or
// Up), across the ground and ledges of its template, to catch the fish there; Restart starts
// over. The level is the template's: the world's size, the rectangles of the ground pieces, the
// ledges and the fish, and the cat's
// place as laid out below the world (anchored at its lower left). The rules step at a fixed rate
// (PlatformerWorld) however long the frames take; each frame then moves the sprites.
class Platformer : public Engine::Component {
    KC_COMPONENT(Platformer)

public:
    // The rules as they stand; none before Start.
    const PlatformerWorld* World() const { return _world ? &*_world : nullptr; }

protected:
    void Start() override;
    void Update() override;

private:
    void Restart();
    void Draw();
    const std::shared_ptr<Engine::Sprite>& Frame() const;

    // Bound by the template.
    Engine::SceneObject* _worldArea = nullptr;
    Engine::SceneObject* _cat = nullptr;
    Engine::Image* _catImage = nullptr;
    std::vector<Engine::SceneObject*> _platforms;
    std::vector<Engine::SceneObject*> _ledges;
    std::vector<Engine::SceneObject*> _fish;
    Engine::Text* _fishText = nullptr;
    Engine::Text* _fallsText = nullptr;
    Engine::SceneObject* _wonBanner = nullptr;
    Engine::Button* _restartBtn = nullptr;
    // Standing, two running steps, in the air; facing right, then the same facing left.
    std::vector<std::shared_ptr<Engine::Sprite>> _rightFrames;
    std::vector<std::shared_ptr<Engine::Sprite>> _leftFrames;

    std::optional<PlatformerWorld> _world;
    double _pending = 0; // game time not stepped yet
    bool _jumpPressed = false;
    // What the fish, the fish text and the falls text show; -1 before the first drawing.
    int _drawnCollected = -1;
    int _drawnFalls = -1;
    Engine::Subscription _keySubscription;
};

} // namespace KestroCat::Samples
