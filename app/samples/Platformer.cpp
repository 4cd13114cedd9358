/*
 * Puts the rules of PlatformerWorld on screen. Start reads the template's rectangles into a level
 * and builds the world from it. Update then turns frame time into fixed steps, feeding each one
 * the keys held and at most one pending jump press, and Draw copies the result to the sprites and
 * texts. The world owns all game state; this component keeps only the time not yet stepped, the
 * waiting press and what was last drawn. Without a world, Update and Restart do nothing.
 */
#include "app/samples/Platformer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyInput.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/screens/ScreenUtil.h"

#include <algorithm>

namespace KestroCat::Samples {

namespace {

using Engine::Key;
using KorvFramework::Extensions::LocalizationExtension;
using Panel::ScreenUtil;

// A frame that took longer than this (a stall, a debugger) is not made up for.
constexpr double kMaxCatchUpSeconds = 0.25;
// How long each running step shows.
constexpr long kStepsPerRunFrame = 12;

// Takes the anchored position as the lower-left corner, so the object has to be laid out from the
// lower left of the world area for the result to be in world units.
Engine::Rect RectOf(const Engine::SceneObject* object) {
    const Engine::RectTransform& rect = object->GetRectTransform();
    const Engine::Vector2 at = rect.AnchoredPosition(), size = rect.SizeDelta();
    return {at.x, at.y, size.x, size.y};
}

} // namespace

void Platformer::Start() {
    // Returning here leaves _world empty, which is what Update and Restart test before they reach
    // Draw and its use of _cat.
    if (_worldArea == nullptr || _cat == nullptr) {
        Engine::Log::Error("Platformer: the template binds no world or no cat");
        return;
    }
    PlatformerLevel level;
    level.size = _worldArea->GetRectTransform().SizeDelta();
    const Engine::Rect cat = RectOf(_cat);
    level.start = cat.Min();
    level.catSize = cat.Size();
    for (const auto* platform : _platforms) {
        if (platform != nullptr) {
            level.platforms.push_back(RectOf(platform));
        }
    }
    for (const auto* ledge : _ledges) {
        if (ledge != nullptr) {
            level.ledges.push_back(RectOf(ledge));
        }
    }
    for (const auto* fish : _fish) {
        // Unlike platforms and ledges, an unbound fish keeps its place: Draw asks Collected(i) for
        // _fish[i], so both lists must have the same indices.
        level.fish.push_back(fish != nullptr ? RectOf(fish) : Engine::Rect{});
    }
    _world.emplace(std::move(level));
    // The press is caught as an event and kept in a flag, so a tap that starts and ends between
    // two updates still counts.
    _keySubscription = Engine::KeyInput::Instance().OnKeyDown.Listen([this](Key key) {
        if (key == Key::Space || key == Key::Up) {
            _jumpPressed = true;
        }
    });
    ScreenUtil::Attach(
        _restartBtn, [this] { Restart(); }, 0);
    Draw();
}

void Platformer::Restart() {
    if (_world) {
        _world->Restart();
        // Time and a press left from the old run must not reach the first step of the new one.
        _pending = 0;
        _jumpPressed = false;
        Draw();
    }
}

void Platformer::Update() {
    if (!_world) {
        return;
    }
    const auto& keys = Engine::KeyInput::Instance();
    // What is left after whole steps carries over to the next frame. The cap of 0.25 seconds
    // allows about 30 steps of 1/120 second in one frame, however long the stall.
    _pending = std::min(_pending + Engine::Time::DeltaTime(), kMaxCatchUpSeconds);
    while (_pending >= PlatformerWorld::kStepSeconds) {
        _pending -= PlatformerWorld::kStepSeconds;
        PlatformerInput input;
        input.left = keys.IsHeld(Key::Left);
        input.right = keys.IsHeld(Key::Right);
        input.jumpHeld = keys.IsHeld(Key::Space) || keys.IsHeld(Key::Up);
        // Only the first step of a frame gets the press; repeating it would refill the jump buffer
        // in each step. If the frame is too short for a step, the flag waits for a later one.
        input.jumpPressed = std::exchange(_jumpPressed, false);
        _world->Step(input);
    }
    Draw();
}

// Returns a reference, so the empty case needs a static pointer to refer to. Call it only when
// _world is set.
const std::shared_ptr<Engine::Sprite>& Platformer::Frame() const {
    static const std::shared_ptr<Engine::Sprite> none;
    const auto& frames = _world->Facing() < 0 ? _leftFrames : _rightFrames;
    // An incomplete set shows its first picture in every state, which keeps the fixed indices
    // below in range.
    if (frames.size() < 4) {
        return frames.empty() ? none : frames.front();
    }
    if (!_world->Grounded()) {
        return frames[3];
    }
    // The exact comparison works because the world's speed change stops on its target instead of
    // passing it, and a wall sets the speed to 0.
    if (_world->Velocity().x == 0) {
        return frames[0];
    }
    // Steps 0 to 11 show frame 1, steps 12 to 23 frame 2, step 24 frame 1 again: a change every
    // 0.1 seconds of game time, whatever the frame rate.
    return frames[1 + static_cast<size_t>((_world->Steps() / kStepsPerRunFrame) % 2)];
}

void Platformer::Draw() {
    const PlatformerWorld& world = *_world;
    _cat->GetRectTransform().SetAnchoredPosition(world.Cat().Min());
    if (_catImage != nullptr) {
        // A missing picture leaves the current one in place, and an unchanged one is not set
        // again.
        if (const auto& frame = Frame(); frame && frame != _catImage->GetSprite()) {
            _catImage->SetSprite(frame);
        }
    }
    // Fish are only collected, or all put back by a restart, so the count tells when they and the
    // texts change.
    if (world.CollectedCount() != _drawnCollected) {
        _drawnCollected = world.CollectedCount();
        for (size_t i = 0; i < _fish.size(); ++i) {
            ScreenUtil::SetActive(_fish[i], !world.Collected(i));
        }
        ScreenUtil::SetText(_fishText, LocalizationExtension::LocalizationFormat(
                                           "Platformer/Fish", world.CollectedCount(), world.FishCount()));
    }
    if (world.Falls() != _drawnFalls) {
        _drawnFalls = world.Falls();
        ScreenUtil::SetText(_fallsText,
                            LocalizationExtension::LocalizationFormat("Platformer/Falls", world.Falls()));
    }
    ScreenUtil::SetActive(_wonBanner, world.Won());
}

KC_COMPONENT_FIELDS(Platformer) {
    type.Field("worldArea", &Platformer::_worldArea);
    type.Field("cat", &Platformer::_cat);
    type.Field("catImage", &Platformer::_catImage);
    type.Field("platforms", &Platformer::_platforms);
    type.Field("ledges", &Platformer::_ledges);
    type.Field("fish", &Platformer::_fish);
    type.Field("fishText", &Platformer::_fishText);
    type.Field("fallsText", &Platformer::_fallsText);
    type.Field("wonBanner", &Platformer::_wonBanner);
    type.Field("restartBtn", &Platformer::_restartBtn);
    type.Field("rightFrames", &Platformer::_rightFrames);
    type.Field("leftFrames", &Platformer::_leftFrames);
}
KC_REGISTER_ROOT_COMPONENT(Platformer);

} // namespace KestroCat::Samples
