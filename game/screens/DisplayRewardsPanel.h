#pragma once

#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"
#include "framework/ui/BasePanel.h"
#include "game/model/RewardData.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace KestroCat::Panel {

// The reward pop-up: one row (icon and count) per reward of DisplayRewardsMgr's last request. It
// hides itself AutoCloseSeconds after it was shown, or at a tap anywhere on it (its mask); hiding
// it earlier ends the pending close. A new request while it is shown redraws it at once and gives
// the new rewards their full AutoCloseSeconds. Main thread only.
class DisplayRewardsPanel : public KorvFramework::BasePanel {
    KC_COMPONENT(DisplayRewardsPanel)

public:
    static constexpr double AutoCloseSeconds = 10;
    // The row template the container grows with when it has fewer rows than rewards.
    static constexpr const char* RowTemplate = "DisplayRewardItem";

    // Opens the pop-up under the interface root; null when there is no interface.
    static DisplayRewardsPanel* StartPanel();

    void Awake() override;
    void OnEnter() override;
    void OnExit() override;
    void OnBack() override { Close(); }

    void RefreshUI();
    static void RefreshItem(Engine::SceneObject* item, const Model::RewardData& data);
    Engine::Routine AutoClose();
    void Close();

    const std::vector<Model::RewardData>& Rewards() const { return _rewards; }
    bool AutoClosePending() const;

private:
    void InitUI();

    // Bound by the template.
    Engine::SceneObject* _rewardsContainer = nullptr;
    Engine::SceneObject* _rewardsItem = nullptr;
    Engine::Button* _mask = nullptr;

    std::vector<Model::RewardData> _rewards;
    Engine::CoroutineHandle _autoClose;
    // The manager's request drawn last; a second entry for the same one changes nothing.
    std::uint64_t _shownRequest = 0;
};

} // namespace KestroCat::Panel
