#pragma once

#include "framework/ui/BasePanel.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// The daily reward's offer, opened by tapping the bird: the reward (its count as laid out) and
// the button that plays the rewarded advert for it. Each showing reports the advert button's
// display to the advert analytics once. The button and the mask hide it; it is kept for the
// next tap. Main thread only.
class DailyRewardsPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(DailyRewardsPanel)

public:
    // Opens the offer under the interface root; null when there is no interface.
    static DailyRewardsPanel* StartPanel();

    void Awake() override;
    void OnEnter() override;
    void OnBack() override { Close(); }

    void InitUI();
    void OnClickGetRewards();
    void Close();

private:
    // Bound by the template.
    Engine::Text* _diamondCount = nullptr;
    Engine::Button* _rewardBtn = nullptr;
    Engine::Button* _mask = nullptr;
};

} // namespace KestroCat::Panel
