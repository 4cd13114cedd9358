/*
 * Offers the daily reward and hands the player's acceptance to DailyRewardsMgr. Awake attaches the
 * two buttons once, while OnEnter runs for each showing and reports the advert button; both
 * buttons end in Close.
 */
#include "game/screens/DailyRewardsPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/dailyrewards/DailyRewardsMgr.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"
#include "store/ads/AdHelper.h"

namespace KestroCat::Panel {

DailyRewardsPanel* DailyRewardsPanel::StartPanel() {
    return PanelOpener<DailyRewardsPanel>::Open();
}

void DailyRewardsPanel::Awake() {
    InitUI();
}

void DailyRewardsPanel::InitUI() {
    ScreenUtil::Attach(_rewardBtn, [this] { OnClickGetRewards(); });
    ScreenUtil::Attach(_mask, [this] { Close(); });
}

void DailyRewardsPanel::OnEnter() {
    // Read before the base call, so it tells the state this entry found and not the one it leaves
    // behind.
    const bool wasShowing = IsShowing();
    BasePanel::OnEnter();
    // The first showing is entered twice; the advert button was shown once.
    if (!wasShowing) {
        Manager::AdHelper::Instance().TrackRewardBtnShow();
    }
}

void DailyRewardsPanel::OnClickGetRewards() {
    Engine::Log::Info("看广告");
    // The request goes out first and the panel closes without waiting for its outcome, so nothing
    // here may depend on the result.
    Manager::DailyRewardsMgr::Instance().GetDailyReward();
    Close();
}

void DailyRewardsPanel::Close() {
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->HidePanel<DailyRewardsPanel>();
    } else {
        // Without a UI manager the panel hides itself, so the mask and back key still work.
        HideSelf();
    }
}

KC_COMPONENT_FIELDS(DailyRewardsPanel) {
    type.Field("diamondCount", &DailyRewardsPanel::_diamondCount)
        .Field("rewardBtn", &DailyRewardsPanel::_rewardBtn)
        .Field("mask", &DailyRewardsPanel::_mask);
}
KC_REGISTER_COMPONENT(DailyRewardsPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
