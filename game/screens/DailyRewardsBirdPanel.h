#pragma once

#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"
#include "framework/ui/BasePanel.h"

#include <array>
#include <memory>

namespace Engine {
class Button;
class SceneObject;
class Sequence;
} // namespace Engine

namespace KestroCat::Panel {

// The bird of the daily reward, part of the main screen's template. On "SHOWBIRDUI" true it
// appears at a random point of its area and flies about, resting RestSeconds and moving
// MoveSeconds in turn; on false it stops and hides. A second true while it flies keeps the one
// flight. Tapping it opens the offer (DailyRewardsPanel); it keeps flying. It listens from its
// creation to its destruction, and stopping touches only its own sequence. Main thread only.
class DailyRewardsBirdPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(DailyRewardsBirdPanel)

public:
    static constexpr float RestSeconds = 3;
    static constexpr float MoveSeconds = 3;

    void Awake() override;
    // Part of the main screen: the back key never hides it.
    void OnBack() override {}

    void OnRefreshUI(bool show);
    void StartFly();
    void StopFly();
    // A random point of the flying area in the bird's parent's local units.
    Engine::Vector2 GetNextPos() const;
    void OnClickBird();
    void Close();

    bool Flying() const;
    Engine::SceneObject* Bird() const { return _bird; }
    // x from, x to, y from, y to (_flyArea).
    const std::array<float, 4>& FlyArea() const { return _flyArea; }

protected:
    void OnDestroy() override;

private:
    // Bound by the template: the bird's object, which is also its button.
    Engine::SceneObject* _bird = nullptr;
    Engine::Button* _birdBtn = nullptr;

    std::array<float, 4> _flyArea{-250, 250, 450, -70};
    std::shared_ptr<Engine::Sequence> _seq;
    Engine::Subscription _showBirdSubscription;
};

} // namespace KestroCat::Panel
