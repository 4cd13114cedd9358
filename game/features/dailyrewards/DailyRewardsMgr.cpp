/*
 * Runs the cycle of a timed advert reward: a wait, the bird, an advert, a claim, then the wait
 * again. The main page data seeds the day's counter and the time of the last use, and the check
 * for showing the bird reads both along with the user store. An earned advert starts the claim
 * and, if uses were left, a new countdown whose end runs the check again. Callbacks that may
 * outlive the manager hold a weak pointer to _alive and test it before they touch a member.
 */
#include "game/features/dailyrewards/DailyRewardsMgr.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/model/GameDefine.h"
#include "store/ads/AdHelper.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace KestroCat::Manager {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::Utility::DateUtility;

std::string CounterText(const Model::DailyTimesData& data) {
    return fmt::format("id:{} lastTime:{} dailyNum:{} useNum:{}", data.id, data.lastTime, data.dailyNum,
                       data.useNum);
}

// Unix seconds of a time in milliseconds, rounded up: a spacing measured from it in whole seconds
// never ends before the server's, which measures in milliseconds.
int64_t SecondsRoundedUp(int64_t ms) {
    // 1000 ms gives 1 and 1001 ms gives 2. Zero or less gives 0, which the spacing code reads as
    // no earlier use.
    return ms <= 0 ? 0 : (ms + 999) / 1000;
}

void Toast(const char* term) {
    UI::GameToast::ShowCenter(KorvFramework::Extensions::LocalizationExtension::Localization(term),
                              DailyRewardsMgr::ToastSeconds);
}

void ShowBird(bool show) {
    KorvFramework::MulticastProxy::Instance().Send(KestroCatNotifyConstants::ShowBirdUI, show);
}

// A request function that throws before handing back a task is a failed task, so the
// continuation still releases the overlay.
Engine::Task<Model::UpdateDailyTimes> Start(const DailyRewardsMgr::Requests& requests) {
    return Engine::StartTask([&requests] {
        // An empty function is turned into an error with a readable text, which the claim's
        // continuation logs like any other failure.
        if (!requests.updateDailyTimes) {
            throw std::logic_error("no request for the daily reward");
        }
        return requests.updateDailyTimes(DailyRewardsMgr::BenefitId, DailyRewardsMgr::VideoType);
    });
}

} // namespace

DailyRewardsMgr::Requests DailyRewardsMgr::DefaultRequests() {
    Requests requests;
    requests.updateDailyTimes = [](int32_t benefitId, int32_t videoType) {
        return Network::NetworkClient::UpdateDailyTimes(benefitId, videoType);
    };
    requests.showRewardAd = [](std::function<void(bool)> done) {
        return AdHelper::Instance().ShowRewardAd(std::move(done));
    };
    return requests;
}

DailyRewardsMgr::DailyRewardsMgr() = default;

// The countdown routine works on this object's members, so it must be stopped before they are
// destroyed.
DailyRewardsMgr::~DailyRewardsMgr() {
    StopCountdown();
}

void DailyRewardsMgr::Init() {
    KC_VERIFY_MAIN_THREAD("DailyRewardsMgr::Init");
    _baseUserInfoSubscription = KorvFramework::MulticastProxy::Instance().Listen(
        KestroCatNotifyConstants::BaseUserInfoChange, this, &DailyRewardsMgr::OnBaseUserInfoChange);
}

void DailyRewardsMgr::UpdateDailyRewardData(const Model::DailyTimesData& data) {
    KC_VERIFY_MAIN_THREAD("DailyRewardsMgr::UpdateDailyRewardData");
    _dailyRewardsData = data;
    Engine::Log::Info("{}", CounterText(data));
    // "lastTime" is the time since the last use (a use at the epoch when there was none).
    const int64_t lastUseMs = DateUtility::GetCurrentMilliseconds() - std::max<int64_t>(data.lastTime, 0);
    // With the clock at 1,000,000,500 ms and a lastTime of 100,000, the use was at 999,900,500 ms
    // and is kept as 999,901 s.
    _lastTime = SecondsRoundedUp(lastUseMs);
    // When the spacing is already over, nothing is announced here; the bird waits for the next
    // call of ShowDailyRewardsBird.
    if (_dailyRewardsData.useNum < _dailyRewardsData.dailyNum && SecondsUntilDue() > 0) {
        StartCountdown(static_cast<double>(SecondsUntilDue()));
    }
}

int64_t DailyRewardsMgr::SecondsUntilDue() const {
    if (_lastTime == 0) {
        return 0;
    }
    // 120 seconds after the last use this gives 180; from 300 seconds on it stays at 0 instead of
    // going negative.
    return std::max<int64_t>(WaitTime - DateUtility::GetDurationToNow(_lastTime), 0);
}

bool DailyRewardsMgr::CheckShowDailyReward() {
    // All three conditions must hold. The last one is the same rule as SecondsUntilDue() being 0,
    // so a countdown that has run out by the wall clock also passes it.
    const bool allowed = UserInfoManager::Instance().ShowBird() &&
                         _dailyRewardsData.useNum < _dailyRewardsData.dailyNum &&
                         (_lastTime == 0 || DateUtility::GetDurationToNow(_lastTime) >= WaitTime);
    if (!allowed) {
        Engine::Log::Info("CheckShowDailyReward 展示失败 {}", CounterText(_dailyRewardsData));
    }
    return allowed;
}

void DailyRewardsMgr::ShowDailyRewardsBird() {
    KC_VERIFY_MAIN_THREAD("DailyRewardsMgr::ShowDailyRewardsBird");
    Engine::Log::Info("展示猫头鹰");
    if (CheckShowDailyReward()) {
        ShowBird(true);
    }
}

void DailyRewardsMgr::GetDailyReward() {
    KC_VERIFY_MAIN_THREAD("DailyRewardsMgr::GetDailyReward");
    std::weak_ptr<bool> alive = _alive;
    // An unset advert function counts as no advert: the && stops before the call and the player
    // gets the NoAdTerm toast.
    const bool shown = requests.showRewardAd && requests.showRewardAd([this, alive](bool rewarded) {
        if (alive.expired()) {
            return;
        }
        if (!rewarded) {
            Toast(RewardFailTerm);
            return;
        }
        // Read before the claim's answer raises the count: the countdown after the last reward
        // of the day still runs, and its check then finds no use left.
        const bool moreLeft = _dailyRewardsData.useNum < _dailyRewardsData.dailyNum;
        UpdateDailyRewardTimes();
        if (moreLeft) {
            // The wait starts without regard to the claim's outcome, so after a refused or failed
            // claim the check still runs again once it is over. When the claim succeeds, it moves
            // _lastTime, and the countdown's loop waits out any seconds still missing.
            StartCountdown(static_cast<double>(WaitTime));
        }
    });
    if (!shown) {
        Engine::Log::Info("无可用广告");
        Toast(NoAdTerm);
    }
}

void DailyRewardsMgr::UpdateDailyRewardTimes() {
    KC_VERIFY_MAIN_THREAD("DailyRewardsMgr::UpdateDailyRewardTimes");
    LoadingManager::Instance().ShowLoading("");
    // Reported by ClaimInFlight. The answer clears it before reading the result, so a failed task
    // cannot leave it set.
    _claiming = true;
    std::weak_ptr<bool> alive = _alive;
    Start(requests).ContinueWith([this, alive](const Engine::Task<Model::UpdateDailyTimes>& task) {
        if (alive.expired()) {
            // The overlay belongs to LoadingManager, so it still has to be released when this
            // manager is gone; only the members are off limits here.
            LoadingManager::Instance().HideLoading();
            return;
        }
        _claiming = false;
        try {
            const Model::UpdateDailyTimes answer = task.GetResult();
            if (answer.benefitsResult) {
                DisplayRewardsMgr::Instance().DisplayRewards(
                    Model::RewardData{.Type = Model::RewardType::Diamond, .Count = DailyRewardDiamondCount});
                // The answer is read for diamonds only, so -1 stands in for the box total; the
                // gift pack code treats the same value as no box payout. The diamond figure is the
                // new total, while the pop-up shows the fixed count.
                UserInfoManager::Instance().ApplyTotals(-1, answer.userDiamond);
                // Only a granted claim restarts the spacing and uses up one of the day's uses; the
                // other outcomes leave both as they were.
                _lastTime = DateUtility::GetCurrentSeconds();
                _dailyRewardsData.useNum += 1;
                ShowBird(false);
            } else {
                Engine::Log::Error("UpdateDailyRewardTimes获取奖励失败");
            }
        } catch (...) {
            Engine::Log::Error("网络异常{}", Engine::ExceptionText(std::current_exception()));
        }
        LoadingManager::Instance().HideLoading();
    });
}

Engine::Routine DailyRewardsMgr::Countdown() {
    return Countdown(static_cast<double>(WaitTime));
}

Engine::Routine DailyRewardsMgr::Countdown(double firstWait) {
    Engine::Log::Info("开启等待");
    co_await Engine::WaitForSeconds{firstWait};
    // Game time and the wall clock the check reads can drift apart (a paused app, a driven
    // clock): while uses are left, the wait goes on until the spacing is over by the wall clock.
    while (_dailyRewardsData.useNum < _dailyRewardsData.dailyNum && SecondsUntilDue() > 0) {
        co_await Engine::WaitForSeconds{static_cast<double>(SecondsUntilDue())};
    }
    // The handle is dropped before the bird is announced, so code reacting to it sees no countdown
    // running, and a StopCountdown from there does not try to stop the routine it is called from.
    _countdown = {};
    ShowDailyRewardsBird();
}

bool DailyRewardsMgr::CountdownRunning() const {
    return _countdown.IsValid() && Engine::CoroutineScheduler::Instance().IsRunning(_countdown);
}

void DailyRewardsMgr::StartCountdown(double firstWait) {
    // A new countdown replaces the old one, so at most one is held and the bird is not announced
    // by two of them.
    StopCountdown();
    KorvFramework::KorvEntry* entry = KorvFramework::KorvEntry::Instance();
    if (entry == nullptr) {
        // Nothing could time the wait; the next showing of the main screen checks again.
        Engine::Log::Warning("DailyRewardsMgr: no entry object to run the countdown on");
        return;
    }
    _countdown = entry->StartCoroutine(Countdown(firstWait));
}

void DailyRewardsMgr::StopCountdown() {
    if (!_countdown.IsValid()) {
        return;
    }
    // The member is emptied first, so the handle is forgotten even when the entry object no longer
    // exists to stop the routine.
    const Engine::CoroutineHandle held = std::exchange(_countdown, {});
    if (KorvFramework::KorvEntry* entry = KorvFramework::KorvEntry::Instance()) {
        entry->StopCoroutine(held);
    }
}

void DailyRewardsMgr::OnBaseUserInfoChange(const std::string&) {
    // The comparison is for equality: changes reported at exactly this level run the check, which
    // lets the bird appear on reaching it, and at other levels this handler does nothing.
    if (UserInfoManager::Instance().BaseInfo().Level == Define::GameDefine::ShowBirdLevel) {
        ShowDailyRewardsBird();
    }
}

} // namespace KestroCat::Manager
