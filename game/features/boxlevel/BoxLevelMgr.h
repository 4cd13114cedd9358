#pragma once

#include "engine/core/Subscription.h"
#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/features/boxlevel/BoxLevelUIData.h"
#include "game/protocol/BoxLevelData.h"
#include "game/protocol/BoxLvAcc.h"
#include "game/protocol/DailyTimesData.h"
#include "game/protocol/UpdateDailyTimes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace KestroCat::Model {
struct ErrorMsg;
}

namespace KestroCat::Manager {

// The box level upgrade: the level table and the advert speed-up counter from the main page
// data, the box level screen's view model, the player's commands ("boxExp", "boxLvUp",
// "boxLvAcc", the advert speed-up through the benefits call) and the server's confirmations,
// applied to the state store. Nothing changes before the server confirms, except the level-up
// when the screen's countdown ends. Main thread only.
class BoxLevelMgr : public KorvFramework::Singleton<BoxLevelMgr> {
public:
    static constexpr int32_t FullLevel = 30;
    static constexpr int32_t RarityCount = 9;
    static constexpr int32_t SpeedupBenefitId = 2;
    static constexpr int32_t VideoWatched = 2;
    static constexpr int32_t VideoSkipped = 3;
    // Diamonds of the advert speed-up without the advert, and the diamonds per "times".
    static constexpr int32_t SkipADGemCost = 5;
    static constexpr int32_t GemsPerTime = 5;
    static constexpr int64_t ADCooldownMs = 60000;
    static constexpr double ToastSeconds = 1;
    // A fixed text that is its own localization term.
    static constexpr const char* NoCoinText = "金币不足";

    // The outside world, replaceable by tests: the socket link, the rewarded advert (false when
    // none could be shown; otherwise the callback runs once, at close) and the benefits call.
    std::function<void(std::string_view)> sendCommand;
    std::function<bool(std::function<void(bool)>)> showRewardAd;
    std::function<Engine::Task<Model::UpdateDailyTimes>(int32_t benefitId, int32_t videoType)>
        updateDailyTimes;

    BoxLevelMgr();

    // Listens to the server's confirmations and refusals and to the records it pushes; once.
    void Init();
    // The level table and the speed-up counter (its "lastTime" as received: milliseconds since
    // the last use, kept as the wall-clock time of that use).
    void UpdateBoxLevelData(std::vector<Model::BoxLevelData> value, Model::DailyTimesData data);
    // Row `level`; null, logged, for a level outside the table.
    const Model::BoxLevelData* GetBoxLevelDataByLevel(int32_t level) const;
    // Whether the next step can be bought now: no countdown running, below the top level, a row
    // for the level and gold for its price. Drives the red points.
    bool CanUpgrade();
    // Refills the view model from the store; null (and nothing refilled) when the box level has
    // no row in the table.
    Model::BoxLevelUIData* GetCurBoxLevelUIData();
    // The view model as last refilled.
    Model::BoxLevelUIData& UIData() { return _boxLevelUIData; }

    void BuyProgress();
    void BoxUpgrade();
    void GemSpeedup(int32_t count);
    void ADSpeedup();
    void GemSkipADSpeedup();
    bool CheckADSpeedupAvailable();
    int32_t GetGemByLeftTimeAndGemCount();
    // Finishes a running countdown locally; does nothing when none runs any more (a speed-up or
    // a pushed record finished it first).
    void OnBoxLvUpOver();
    // One second of the screen's countdown: the view model's and the store's seconds go down,
    // never below 0, while the countdown runs.
    void OnCountdownSecond();
    // Records an advert speed-up with the server (VideoWatched or VideoSkipped). The loading
    // overlay, once shown, is released on every path.
    void OnADSpeedupSuccessUpdateData(int32_t vType);

    const std::optional<Model::DailyTimesData>& SpeedupData() const { return _boxUpgradeADSpeedupData; }

    // The rules, on their own.
    // A countdown in whole minutes, half to even in single precision (90 s and 150 s give 2).
    static int32_t ProposalMinutes(int32_t countdownSeconds);
    // Diamonds proposed for a countdown: minutes rounded half to even, 5 per started half
    // hour (5 up to 30 minutes), at most the balance in fives, never below 5.
    static int32_t ProposedGems(int32_t countdownSeconds, int32_t gems);
    // "times" of "boxLvAcc": diamonds / 5, truncated.
    static int32_t TimesFor(int32_t count);
    // Uses left today and more than ADCooldownMs since the last.
    static bool ADSpeedupAllowed(const Model::DailyTimesData& data, int64_t nowMs);
    // Nine odds from a row's list, padded with 0.
    static std::vector<float> NineOdds(const std::vector<double>& odds);

    // Bus handlers.
    void OnBoxLvUp(const std::string& payload);
    void OnBoxExp(const std::string& payload);
    void OnBoxSpeedup(const std::optional<Model::BoxLvAcc>& msg);
    void OnMsgError(const Model::ErrorMsg& error);

private:
    const Model::BoxLevelData* Row(int32_t level) const;
    // Refills the view model and tells the screen.
    void Redraw();
    void Send(const std::string& text) const;

    std::vector<Model::BoxLevelData> _boxLevelDataList;
    int32_t _curLevel = 1;
    Model::BoxLevelUIData _boxLevelUIData;
    // Absent while the main page data carried no speed-up counter.
    std::optional<Model::DailyTimesData> _boxUpgradeADSpeedupData;
    std::vector<Engine::Subscription> _subscriptions;
    // Ends with the manager, so a late answer touches nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
