#pragma once

#include "engine/core/Subscription.h"
#include "engine/coroutine/CoroutineHandle.h"
#include "engine/coroutine/Routine.h"
#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/protocol/DailyTimesData.h"
#include "game/protocol/UpdateDailyTimes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KestroCat::Manager {

// The daily reward brought by the bird: decides when the bird may show (player level 20 on, uses
// left today, WaitTime seconds since the last reward), shows the rewarded advert for it and
// claims the reward from the server, which the reward pop-up then shows.
//
// The spacing is seeded from the counter the main page data brings, so after a restart the bird
// waits out what is left of it instead of offering a reward the server would refuse; while it
// waits a countdown runs that shows the bird when it is over.
//
// The claim holds the loading overlay once and releases it on every outcome; a refused claim is
// logged only, a failed one logged as "网络异常" with its text. Nothing escapes into the frame
// loop. Main thread only; the advert and the claim answer on the main thread, and the countdown
// is a timed routine of the framework's entry object.
class DailyRewardsMgr : public KorvFramework::Singleton<DailyRewardsMgr> {
public:
    static constexpr int32_t BenefitId = 1;
    static constexpr int32_t VideoType = 1;
    // Seconds between two rewards (_waitTime).
    static constexpr int64_t WaitTime = 300;
    // Diamonds the pop-up shows for a reward (_dailyRewardDiamondCount).
    static constexpr int32_t DailyRewardDiamondCount = 25;
    static constexpr double ToastSeconds = 1;
    static constexpr const char* NoAdTerm = "AD/NoAD";
    static constexpr const char* RewardFailTerm = "AD/GetRewardFail";

    // What the manager asks of others; by default the REST client and the advert helper. Tests
    // put their own here.
    struct Requests {
        std::function<Engine::Task<Model::UpdateDailyTimes>(int32_t benefitId, int32_t videoType)>
            updateDailyTimes;
        // AdHelper::ShowRewardAd: false when no advert can be shown, else `done` is called once
        // when the advert closes, with whether the reward was earned.
        std::function<bool(std::function<void(bool rewarded)> done)> showRewardAd;
    };
    static Requests DefaultRequests();
    Requests requests = DefaultRequests();

    DailyRewardsMgr();
    ~DailyRewardsMgr();

    // Listens to "BASEUSERINFOCHANGE" (once, however often it is called).
    void Init();
    // Takes the counter of the main page data; its "lastTime" (milliseconds since the last use)
    // seeds the spacing. With uses left but the spacing not over, the countdown runs for the rest.
    void UpdateDailyRewardData(const Model::DailyTimesData& data);
    // May the bird show now: level, uses left and spacing; logs why not.
    bool CheckShowDailyReward();
    // Announces "SHOWBIRDUI" true when the bird may show.
    void ShowDailyRewardsBird();
    // The offer's reward button: shows the advert; the reward is claimed once it was earned.
    void GetDailyReward();
    // Claims the reward from the server.
    void UpdateDailyRewardTimes();
    // Waits WaitTime seconds of game time (and, should the wall clock the check reads lag
    // behind, until the spacing is over by it too), then ShowDailyRewardsBird.
    Engine::Routine Countdown();
    void OnBaseUserInfoChange(const std::string& payload);

    const Model::DailyTimesData& DailyRewardsData() const { return _dailyRewardsData; }
    // Unix seconds of the last reward, rounded up; 0 when there was none.
    int64_t LastTime() const { return _lastTime; }
    // Seconds of spacing left before the next reward may be offered; 0 when it is over.
    int64_t SecondsUntilDue() const;
    bool CountdownRunning() const;
    bool ClaimInFlight() const { return _claiming; }

private:
    Engine::Routine Countdown(double firstWait);
    void StartCountdown(double firstWait);
    void StopCountdown();

    Model::DailyTimesData _dailyRewardsData;
    int64_t _lastTime = 0;
    Engine::CoroutineHandle _countdown;
    Engine::Subscription _baseUserInfoSubscription;
    bool _claiming = false;
    // Answers that arrive after the manager is gone find this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
