/*
 * Draws the box level screen from BoxLevelMgr's view model and hands the player's clicks back to
 * that manager. OnInit attaches the buttons; the OnEnter after it subscribes to
 * RefreshBoxUpgradeUI and draws, so nothing is drawn until both have run. Each redraw goes from
 * RefreshUI to OnRefreshUI, which picks the visible roots by upgrade state and starts the timer
 * when a countdown runs. From then on the ticks go through RefreshCountdonwn, which has the
 * manager count a second and ends the countdown at zero. The diamond page keeps its chosen amount
 * in _curCostDiamond between clicks.
 */
#include "game/screens/BoxLevelPanel.h"

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/ThreadUtility.h"
#include "framework/ui/UIManager.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/boxlevel/BoxLevelMgr.h"
#include "game/features/boxlevel/BoxLevelUIData.h"
#include "game/model/NumberText.h"
#include "game/screens/ScreenUtil.h"
#include "game/screens/SimplePanel.h"
#include "store/ads/AdHelper.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace KestroCat::Panel {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Utility::DateUtility;
using Manager::BoxLevelMgr;
using Model::BoxUpgradeState;

// Past the end this gives null instead of reading beyond the vector, so the lists bound by the
// template may be shorter than the data.
template <class T>
T* At(const std::vector<T*>& list, size_t index) {
    return index < list.size() ? list[index] : nullptr;
}

int32_t Gems() {
    return Manager::UserInfoManager::Instance().BaseInfo().Gem;
}

} // namespace

BoxLevelPanel::~BoxLevelPanel() {
    StopTimer();
}

BoxLevelPanel* BoxLevelPanel::StartPanel() {
    return PanelOpener<BoxLevelPanel>::Open();
}

// The comparison is strict: a price of 500 is red with 500 gold and white with 501.
Engine::Color BoxLevelPanel::PriceColor(int32_t price, int64_t gold) {
    return price < gold ? Engine::Color::White() : _redTextColor;
}

// With 3 steps required and 1 done, slot 0 is visible and opaque, slots 1 and 2 are visible but
// not opaque, and slots 3 and 4 are hidden.
BoxLevelPanel::SlotLook BoxLevelPanel::StepSlot(int32_t slot, int32_t reqProgress, int32_t curProgress) {
    return {slot < reqProgress, slot < curProgress};
}

// The division drops the started second, so 12,500 ms leaves 60 - 12 = 48. The clamp holds 0 once
// a minute has passed, and 60 when the clock reads earlier than the last advert and elapsedMs is
// negative.
int64_t BoxLevelPanel::ADCooldownSeconds(int64_t elapsedMs) {
    return std::clamp<int64_t>(60 - elapsedMs / 1000, 0, 60);
}

// With a step of 5 and a proposal of 18, 10 becomes 15, and 15 becomes 18 rather than 20.
int32_t BoxLevelPanel::AddAmount(int32_t amount, int32_t proposal) {
    return std::min(amount + BoxLevelMgr::GemsPerTime, proposal);
}

// One step is the floor, so the amount cannot be brought down to 0: with a step of 5, 18 becomes
// 13, and 8 becomes 5 rather than 3.
int32_t BoxLevelPanel::SubAmount(int32_t amount) {
    return std::max(amount - BoxLevelMgr::GemsPerTime, BoxLevelMgr::GemsPerTime);
}

std::string BoxLevelPanel::OddsText(float probability) {
    // Always two decimals, so the odds in a column line up: 25.00%, 3.45%.
    return Model::NumberText::Percent(static_cast<double>(probability), 2);
}

void BoxLevelPanel::OnInit() {
    InitUI();
}

void BoxLevelPanel::InitUI() {
    // Binding is done once; attaching the handlers again could make one click run its action
    // twice.
    if (_bound) {
        return;
    }
    _bound = true;
    ScreenUtil::Attach(_closeBtn, [this] { OnClickClose(); });
    ScreenUtil::Attach(_maskBtn, [this] { OnClickClose(); });
    ScreenUtil::Attach(_upgradeBtn, [this] { OnClickUpgradeBtn(); });
    ScreenUtil::Attach(_buyBtn, [this] { OnClickBuyBtn(); });
    ScreenUtil::Attach(_normalQuickenBtn, [this] { OnClickNormalQuickenBtn(); });
    ScreenUtil::Attach(_adQuickenBtn, [this] { OnClickADQuickenBtn(); });
    ScreenUtil::Attach(_gemSpeedupBtn, [this] { OnClickGemSpeedupBtn(); });
    ScreenUtil::Attach(_adSpeedupBtn, [this] { OnClickADSpeedupBtn(); });
    ScreenUtil::Attach(_speedupMask, [this] { HideADSpeedupPage(); });
    ScreenUtil::Attach(_speedupClose, [this] { HideADSpeedupPage(); });
    ScreenUtil::Attach(_addBtn, [this] { OnClickAddBtn(); });
    ScreenUtil::Attach(_subBtn, [this] { OnClickSubBtn(); });
    ScreenUtil::Attach(_diamondConfirm, [this] { OnClickDiamondSpeedupBtn(); });
    ScreenUtil::Attach(_diamondMask, [this] { HideDiamondSpeedupPage(); });
    ScreenUtil::Attach(_diamondClose, [this] { HideDiamondSpeedupPage(); });
}

void BoxLevelPanel::OnEnter() {
    // Asked before the base OnEnter, while it still tells whether the screen was hidden. Entering
    // a screen that already shows leaves the flag alone, so there is one draw per showing.
    if (!IsShowing()) {
        _refreshPending = true;
    }
    BasePanel::OnEnter();
    // The first showing enters before the layout is bound; the screen listens and draws once it is.
    if (_bound && _refreshPending) {
        // Cleared only when the draw really happens, so an enter that comes before InitUI leaves
        // the flag set for the next one.
        _refreshPending = false;
        // OnExit drops this subscription, so every new showing has to make it again.
        _refreshSubscription = KorvFramework::MulticastProxy::Instance().Listen(
            KestroCatNotifyConstants::RefreshBoxUpgradeUI,
            [this](const std::string& str) { RefreshUI(str); });
        RefreshUI();
    }
}

// A hidden screen hears no refresh events; the redraw on the next showing makes up for those it
// missed. The timer is not stopped here.
void BoxLevelPanel::OnExit() {
    BasePanel::OnExit();
    _refreshSubscription.Reset();
}

// The timer and the subscription go before the base teardown, so neither can call into a screen
// that is already half gone.
void BoxLevelPanel::OnDestroy() {
    StopTimer();
    _refreshSubscription.Reset();
    BasePanel::OnDestroy();
}

// The event's text is not used; the data is asked from the manager again on each call.
void BoxLevelPanel::RefreshUI(const std::string&) {
    _boxLevelUIData = BoxLevelMgr::Instance().GetCurBoxLevelUIData();
    if (_boxLevelUIData == nullptr) {
        // The box level has no row in the table: nothing of it can be shown.
        ShowStateRoots({});
        return;
    }
    OnRefreshUI(*_boxLevelUIData);
}

void BoxLevelPanel::OnRefreshUI(Model::BoxLevelUIData& data) {
    Engine::Log::Info("宝箱升级UI数据 {}", data.ToString());
    ScreenUtil::SetText(_curLevelText, fmt::format("{0}", data.CurLevel));
    ScreenUtil::SetText(_nextLevelText, fmt::format("{0}", data.NextLevel));
    const bool full = data.UpgradeState == BoxUpgradeState::FullLevel;
    // The texts alternate between current and next odds, so rarity k uses 2k and 2k + 1: rarity 2
    // writes texts 4 and 5. At the top level there is no next column, and the separate list is
    // indexed by k directly.
    for (size_t k = 0; k < data.CurLevelRarityList.size(); ++k) {
        if (full) {
            ScreenUtil::SetText(At(_fullLevelTexts, k), OddsText(data.CurLevelRarityList[k]));
        } else {
            ScreenUtil::SetText(At(_rarityTexts, 2 * k), OddsText(data.CurLevelRarityList[k]));
            // The next level's list is checked on its own, since nothing here ties its length to
            // the current one's.
            if (k < data.NextLevelRarityList.size()) {
                ScreenUtil::SetText(At(_rarityTexts, 2 * k + 1), OddsText(data.NextLevelRarityList[k]));
            }
        }
    }
    ScreenUtil::SetText(_stateTitle, data.UpgradeStateDesc);
    // Every redraw closes the advert page, so it cannot stay open over a state that has no
    // countdown to shorten.
    ScreenUtil::SetActive(_speedupPage, false);

    switch (data.UpgradeState) {
    case BoxUpgradeState::UpgradeProgress: {
        const int64_t gold = Manager::UserInfoManager::Instance().BaseInfo().Coin;
        ScreenUtil::SetText(_priceText, Model::NumberText::Grouped(data.UpgradeCostGold));
        ScreenUtil::SetColor(_priceText, PriceColor(data.UpgradeCostGold, gold));
        // Upgrading and buying exclude each other: at 2 of 3 steps the buy button shows and the
        // upgrade button is disabled, at 3 of 3 the buy button is hidden and the upgrade button
        // enabled.
        ScreenUtil::SetInteractable(_upgradeBtn, data.CurProgress >= data.ReqProgress);
        ScreenUtil::SetActive(_buyBtn, data.CurProgress < data.ReqProgress);
        ScreenUtil::SetText(_upgradeTimeText, DateUtility::ConvertSecondTime(data.UpgradeTime));
        for (int32_t i = 0; i < StepSlots; ++i) {
            const SlotLook look = StepSlot(i, data.ReqProgress, data.CurProgress);
            ScreenUtil::SetActive(At(_slotBgs, static_cast<size_t>(i)), look.visible);
            // The null test is needed here because SetColor is called on the image itself.
            if (Engine::Image* stage = At(_slotStages, static_cast<size_t>(i))) {
                ScreenUtil::SetActive(stage, look.visible);
                // A step still to be bought keeps its image active with zero alpha, unlike a slot
                // beyond the required steps, which is switched off.
                stage->SetColor(look.opaque ? Engine::Color::White() : _transparent);
            }
        }
        ShowStateRoots({.upgrade = true, .info = true});
        ScreenUtil::SetActive(_buyRedPoint, BoxLevelMgr::Instance().CanUpgrade());
        break;
    }
    case BoxUpgradeState::FullLevel:
        ShowStateRoots({.fullLevel = true});
        break;
    case BoxUpgradeState::UpgradeCountdown:
        // A redraw shows the seconds the view model holds; only the timer counts them down.
        ScreenUtil::SetText(_countdownText, DateUtility::ConvertSecondTime(std::max(data.Countdown, 0)));
        // Drawn at once rather than left to the next tick, so the button matches the data as soon
        // as the state shows.
        RefreshADButton();
        // Redraws during a countdown pass here again; StartTimer ignores the call when a timer
        // already runs.
        StartTimer();
        // Uses left over the daily number: 5 a day with 2 used reads 3/5.
        ScreenUtil::SetText(
            _adProgressText,
            fmt::format("{0}/{1}", data.ADSpeedupDailyNum - data.ADSpeedupUsedTimes, data.ADSpeedupDailyNum));
        ShowStateRoots({.quicken = true, .info = true});
        break;
    // A state not handled above shows none of the roots.
    default:
        ShowStateRoots({});
        break;
    }
}

// Callers name only the roots they want; fields left out of the initializer are false, so an empty
// one hides them all. Each root is switched exactly once per call, whatever showed before.
void BoxLevelPanel::ShowStateRoots(StateRoots shown) {
    const std::pair<Engine::SceneObject*, bool> roots[] = {{_upgradeRoot, shown.upgrade},
                                                           {_quickenRoot, shown.quicken},
                                                           {_fullLevelRoot, shown.fullLevel},
                                                           {_fullLevelIcon, shown.fullLevel},
                                                           {_infoRoot, shown.info}};
    // The shown roots first, then the hidden ones.
    for (const bool active : {true, false}) {
        for (const auto& [root, show] : roots) {
            if (show == active) {
                ScreenUtil::SetActive(root, show);
            }
        }
    }
}

// A second periodic timer would count the countdown twice as fast, hence the test for a live id.
// The timer outlives the countdown that started it: between countdowns its ticks return early in
// RefreshCountdonwn.
void BoxLevelPanel::StartTimer() {
    if (_upgradeTimer != 0) {
        return;
    }
    // The callbacks hold a weak_ptr, so they do not keep the token alive; it only tells a queued
    // tick that the screen has gone and the captured pointer must not be used.
    std::weak_ptr<bool> alive = _alive;
    _upgradeTimer = Engine::TimerService::Shared().SchedulePeriodic(TickPeriod, [this, alive] {
        // The worker thread only queues; the screen is looked at on the main thread.
        KorvFramework::ThreadUtility::QueueOnMainThread([this, alive] {
            // This test and the teardown both run on the main thread, so the screen cannot vanish
            // between the test and the call.
            if (!alive.expired()) {
                OnMainEvent();
            }
        });
    });
}

// Meant for teardown only. Dropping _alive makes ticks already queued do nothing, which cancelling
// the timer alone would not. The token is not made again, so a timer started after this would tick
// without effect. A second call, as from the destructor after OnDestroy, finds id 0 and changes
// nothing.
void BoxLevelPanel::StopTimer() {
    if (_upgradeTimer != 0) {
        Engine::TimerService::Shared().Cancel(_upgradeTimer);
        _upgradeTimer = 0;
    }
    _alive.reset();
}

void BoxLevelPanel::OnMainEvent() {
    RefreshCountdonwn();
}

void BoxLevelPanel::RefreshCountdonwn() {
    // The view model is the manager's: it follows the store, so a countdown a speed-up or a
    // pushed record already ended is no longer counted.
    Model::BoxLevelUIData& data = BoxLevelMgr::Instance().UIData();
    _boxLevelUIData = &data;
    if (data.UpgradeState != BoxUpgradeState::UpgradeCountdown) {
        return;
    }
    // data refers to the manager's own object, so the text and the test below see the value this
    // call leaves there. Counting before drawing puts the zero on screen in the same tick that
    // ends the countdown.
    BoxLevelMgr::Instance().OnCountdownSecond();
    ScreenUtil::SetText(_countdownText, DateUtility::ConvertSecondTime(std::max(data.Countdown, 0)));
    if (data.Countdown <= 0) {
        OnCountdownEnd();
        return;
    }
    RefreshADButton();
}

// The state leaves UpgradeCountdown before the manager is told. The ticks go on, and one that
// still found the countdown state with nothing left would finish the level-up again.
void BoxLevelPanel::OnCountdownEnd() {
    Engine::Log::Info("倒计时结束");
    BoxLevelMgr::Instance().UIData().UpgradeState = BoxUpgradeState::UpgradeProgress;
    BoxLevelMgr::Instance().OnBoxLvUpOver();
}

// The button is usable only with uses left for the day and the cool-down over. Seconds are drawn
// just while it cools down; a ready button and a used-up day both leave the text blank. Each tick
// of a running countdown comes here, so the button is enabled again without a full redraw.
void BoxLevelPanel::RefreshADButton() {
    const Model::BoxLevelUIData& data = BoxLevelMgr::Instance().UIData();
    if (data.ADSpeedupUsedTimes < data.ADSpeedupDailyNum) {
        const int64_t elapsed = DateUtility::GetCurrentMilliseconds() - data.ADSpeedupLastTime;
        if (elapsed > BoxLevelMgr::ADCooldownMs) {
            ScreenUtil::SetText(_adTimeText, "");
            ScreenUtil::SetInteractable(_adQuickenBtn, true);
        } else {
            ScreenUtil::SetText(_adTimeText, DateUtility::ConvertSecondTime(ADCooldownSeconds(elapsed)));
            ScreenUtil::SetInteractable(_adQuickenBtn, false);
        }
    } else {
        ScreenUtil::SetText(_adTimeText, "");
        ScreenUtil::SetInteractable(_adQuickenBtn, false);
    }
}

// Gems equal to the cost count as enough here; only a smaller number turns the price red. The
// showing is tracked once per opening of the page.
void BoxLevelPanel::ShowADSpeedupPage() {
    ScreenUtil::SetText(_gemSpeedupValue, Model::NumberText::Grouped(BoxLevelMgr::SkipADGemCost));
    ScreenUtil::SetColor(_gemSpeedupValue,
                         Gems() < BoxLevelMgr::SkipADGemCost ? _redTextColor : Engine::Color::White());
    ScreenUtil::SetActive(_speedupPage, true);
    Manager::AdHelper::Instance().TrackRewardBtnShow();
}

// The page opens at the full proposal, so the amount can at first only be lowered. _curCostDiamond
// is set before the drawing because RefreshDiamondPage reads it.
void BoxLevelPanel::ShowDiamondSpeedupPage() {
    const int32_t proposal = BoxLevelMgr::Instance().GetGemByLeftTimeAndGemCount();
    _curCostDiamond = proposal;
    RefreshDiamondPage(proposal);
    ScreenUtil::SetActive(_diamondPage, true);
}

// With 15 chosen of 40 the texts are 15/40 and the time for 15 * 360 = 5400 seconds. The cast
// widens the amount before the multiplication, so a large one cannot overflow 32 bits.
void BoxLevelPanel::RefreshDiamondPage(int32_t proposal) {
    ScreenUtil::SetText(_diamondAmountText, Model::NumberText::Grouped(_curCostDiamond) + "/" +
                                                Model::NumberText::Grouped(proposal));
    ScreenUtil::SetText(_diamondTimeText, DateUtility::ConvertSecondTime(
                                              static_cast<int64_t>(_curCostDiamond) * SecondsPerDiamond));
}

void BoxLevelPanel::OnClickAddBtn() {
    Engine::Log::Info("OnClickAddBtn");
    // Asked again on every press, because the countdown runs on while the page is open and the
    // proposal may have changed.
    const int32_t proposal = BoxLevelMgr::Instance().GetGemByLeftTimeAndGemCount();
    _curCostDiamond = AddAmount(_curCostDiamond, proposal);
    RefreshDiamondPage(proposal);
}

void BoxLevelPanel::OnClickSubBtn() {
    Engine::Log::Info("OnClickSubBtn");
    _curCostDiamond = SubAmount(_curCostDiamond);
    RefreshDiamondPage(BoxLevelMgr::Instance().GetGemByLeftTimeAndGemCount());
}

// The close button, the mask and the back action all end here. Without an interface manager the
// click does nothing.
void BoxLevelPanel::OnClickClose() {
    Engine::Log::Info("OnClickClose");
    if (KorvFramework::UIManager* uiManager = KorvFramework::KorvEntry::UIManager()) {
        uiManager->HidePanel<BoxLevelPanel>();
    }
}

// The button is enabled by steps alone, so a click with a red price still reaches the manager.
void BoxLevelPanel::OnClickUpgradeBtn() {
    Engine::Log::Info("OnClickUpgradeBtn");
    BoxLevelMgr::Instance().BoxUpgrade();
}

void BoxLevelPanel::OnClickBuyBtn() {
    Engine::Log::Info("OnClickBuyBtn");
    BoxLevelMgr::Instance().BuyProgress();
}

void BoxLevelPanel::OnClickNormalQuickenBtn() {
    Engine::Log::Info("OnClickNormalQuickenBtn");
    ShowDiamondSpeedupPage();
}

void BoxLevelPanel::OnClickADQuickenBtn() {
    Engine::Log::Info("OnClickADQuickenBtn");
    ShowADSpeedupPage();
}

// The page closes whatever the manager made of the request; no result is looked at here.
void BoxLevelPanel::OnClickGemSpeedupBtn() {
    Engine::Log::Info("OnClickGemSpeedupBtn");
    BoxLevelMgr::Instance().GemSkipADSpeedup();
    HideADSpeedupPage();
}

void BoxLevelPanel::OnClickADSpeedupBtn() {
    Engine::Log::Info("OnClickADSpeedupBtn");
    BoxLevelMgr::Instance().ADSpeedup();
    HideADSpeedupPage();
}

// Sends the amount last drawn on the page. It stays in _curCostDiamond afterwards, and the next
// opening overwrites it.
void BoxLevelPanel::OnClickDiamondSpeedupBtn() {
    Engine::Log::Info("OnClickDiamondSpeedupBtn");
    BoxLevelMgr::Instance().GemSpeedup(_curCostDiamond);
    HideDiamondSpeedupPage();
}

void BoxLevelPanel::HideADSpeedupPage() {
    ScreenUtil::SetActive(_speedupPage, false);
}

void BoxLevelPanel::HideDiamondSpeedupPage() {
    ScreenUtil::SetActive(_diamondPage, false);
}

// The quoted names are the keys the template binds by and must match it; a member can be renamed
// without touching its key.
KC_COMPONENT_FIELDS(BoxLevelPanel) {
    using P = BoxLevelPanel;
    type.Field("curLevelText", &P::_curLevelText)
        .Field("nextLevelText", &P::_nextLevelText)
        .Field("rarityTexts", &P::_rarityTexts)
        .Field("fullLevelTexts", &P::_fullLevelTexts)
        .Field("stateTitle", &P::_stateTitle)
        .Field("upgradeRoot", &P::_upgradeRoot)
        .Field("quickenRoot", &P::_quickenRoot)
        .Field("fullLevelRoot", &P::_fullLevelRoot)
        .Field("fullLevelIcon", &P::_fullLevelIcon)
        .Field("infoRoot", &P::_infoRoot)
        .Field("upgradeTimeText", &P::_upgradeTimeText)
        .Field("priceText", &P::_priceText)
        .Field("slotBgs", &P::_slotBgs)
        .Field("slotStages", &P::_slotStages)
        .Field("countdownText", &P::_countdownText)
        .Field("closeBtn", &P::_closeBtn)
        .Field("maskBtn", &P::_maskBtn)
        .Field("upgradeBtn", &P::_upgradeBtn)
        .Field("buyBtn", &P::_buyBtn)
        .Field("buyRedPoint", &P::_buyRedPoint)
        .Field("normalQuickenBtn", &P::_normalQuickenBtn)
        .Field("adQuickenBtn", &P::_adQuickenBtn)
        .Field("adProgressText", &P::_adProgressText)
        .Field("adTimeText", &P::_adTimeText)
        .Field("speedupPage", &P::_speedupPage)
        .Field("speedupMask", &P::_speedupMask)
        .Field("speedupClose", &P::_speedupClose)
        .Field("gemSpeedupBtn", &P::_gemSpeedupBtn)
        .Field("gemSpeedupValue", &P::_gemSpeedupValue)
        .Field("adSpeedupBtn", &P::_adSpeedupBtn)
        .Field("diamondPage", &P::_diamondPage)
        .Field("diamondAmountText", &P::_diamondAmountText)
        .Field("diamondTimeText", &P::_diamondTimeText)
        .Field("diamondMask", &P::_diamondMask)
        .Field("diamondClose", &P::_diamondClose)
        .Field("addBtn", &P::_addBtn)
        .Field("subBtn", &P::_subBtn)
        .Field("diamondConfirm", &P::_diamondConfirm);
}
KC_REGISTER_COMPONENT(BoxLevelPanel, KorvFramework::BasePanel);

} // namespace KestroCat::Panel
