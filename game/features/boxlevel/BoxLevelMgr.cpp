/*
 * Keeps the box-upgrade view model in step with the player record and carries the player's upgrade
 * actions to the server. Buying, upgrading and gem speed-ups send a command; their effect is
 * applied when the matching message returns through the listeners set up in Init, after which
 * Redraw rebuilds the view model and announces it. Speeding up by an ad instead books a use
 * through an asynchronous call, and the countdown changes on a later message. Level rows come from
 * UpdateBoxLevelData, which must run before look-ups can succeed. Between messages,
 * OnCountdownSecond lowers the countdown locally.
 */
#include "game/features/boxlevel/BoxLevelMgr.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Verify.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/features/tasks/MainlineTaskProgress.h"
#include "game/protocol/ClientCommand.h"
#include "game/protocol/ErrorMsg.h"
#include "store/ads/AdHelper.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace KestroCat::Manager {

namespace {

using Define::KestroCatNotifyConstants;
using KorvFramework::MulticastProxy;
using KorvFramework::Extensions::LocalizationExtension;
using KorvFramework::Utility::DateUtility;
using Model::BoxUpgradeState;
using Protocol::MessageType;

void Toast(std::string_view term) {
    UI::GameToast::ShowCenter(LocalizationExtension::Localization(term), BoxLevelMgr::ToastSeconds);
}

void Announce(std::string_view name) {
    MulticastProxy::Instance().Send(name, std::string());
}

// Half to even whatever the floating-point rounding mode: 1.5 and 2.5 both give 2.
int32_t RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    auto rounded = static_cast<int64_t>(floor);
    // The parity test also works below zero: -0.5 has floor -1 and fraction 0.5, and -1 % 2 is -1,
    // so it rounds up to 0.
    if (fraction > 0.5f || (fraction == 0.5f && rounded % 2 != 0)) {
        ++rounded;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(rounded, INT32_MIN, INT32_MAX));
}

} // namespace

BoxLevelMgr::BoxLevelMgr() {
    sendCommand = [](std::string_view text) {
        if (auto* client = Socket::SocketManager::Instance().Client()) {
            client->Send(text);
        }
    };
    showRewardAd = [](std::function<void(bool)> callback) {
        return AdHelper::Instance().ShowRewardAd(std::move(callback));
    };
    updateDailyTimes = [](int32_t benefitId, int32_t videoType) {
        return Network::NetworkClient::UpdateDailyTimes(benefitId, videoType);
    };
}

void BoxLevelMgr::Init() {
    KC_VERIFY_MAIN_THREAD("BoxLevelMgr");
    // A second call would otherwise register every handler twice, and one purchase would then be
    // applied twice.
    if (!_subscriptions.empty()) {
        return;
    }
    auto& bus = MulticastProxy::Instance();
    using M = BoxLevelMgr;
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::BoxLvUp, this, &M::OnBoxLvUp));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::BoxExp, this, &M::OnBoxExp));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::BoxSpeedup, this, &M::OnBoxSpeedup));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::Error, this, &M::OnMsgError));
    // A refusal is followed by the server's copy of the box and the balances; a reconnection by
    // the whole record. The view model follows both, so a countdown still ticking on a hidden
    // screen counts what the server said.
    const auto follow = [this](const std::string&) { Redraw(); };
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::SyncBoxInfo, follow));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::SyncUserBaseInfo, follow));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::UpdateUserInfo,
                                        [this](const std::string&) { GetCurBoxLevelUIData(); }));
}

void BoxLevelMgr::UpdateBoxLevelData(std::vector<Model::BoxLevelData> value, Model::DailyTimesData data) {
    _boxLevelDataList = std::move(value);
    // lastTime arrives as the milliseconds elapsed since the last use and is turned into a moment
    // on this device's clock, to be compared with later readings: at 1000000, an elapsed 40000
    // becomes 960000. Callers must therefore pass the elapsed form, not a value already converted.
    data.lastTime = DateUtility::GetCurrentMilliseconds() - data.lastTime;
    _boxUpgradeADSpeedupData = data;
}

// Level 1 is at index 0, so the rows must be supplied in level order without gaps. The pointer
// refers into the list and is invalid once UpdateBoxLevelData replaces it.
const Model::BoxLevelData* BoxLevelMgr::Row(int32_t level) const {
    if (level < 1 || static_cast<size_t>(level) > _boxLevelDataList.size()) {
        return nullptr;
    }
    return &_boxLevelDataList[static_cast<size_t>(level) - 1];
}

const Model::BoxLevelData* BoxLevelMgr::GetBoxLevelDataByLevel(int32_t level) const {
    const Model::BoxLevelData* row = Row(level);
    if (row == nullptr) {
        Engine::Log::Error("宝箱数据不存在 level:{0}", level);
    }
    return row;
}

// Compares the coins with the current row's price and does not look at the steps bought so far. It
// also refreshes _curLevel from the record.
bool BoxLevelMgr::CanUpgrade() {
    const Model::UserInfo& info = UserInfoManager::Instance().UserInfo();
    _curLevel = info.BoxInfo.Level;
    if (info.BoxInfo.IsUpgrading() || _curLevel >= FullLevel) {
        return false;
    }
    // Asked on every redraw of the main screen: a missing row is said by the other look-ups.
    const Model::BoxLevelData* row = Row(_curLevel);
    return row != nullptr && info.BaseInfo.Coin >= row->coin;
}

std::vector<float> BoxLevelMgr::NineOdds(const std::vector<double>& odds) {
    std::vector<float> nine(RarityCount, 0.0f);
    for (size_t k = 0; k < nine.size() && k < odds.size(); ++k) {
        nine[k] = static_cast<float>(odds[k]);
    }
    return nine;
}

// Copies the record and the level's row into the one view model and returns a pointer to it, so
// the result changes with later calls. When the level has no row it returns null and leaves the
// earlier view model as it was.
Model::BoxLevelUIData* BoxLevelMgr::GetCurBoxLevelUIData() {
    const Model::UserInfo& info = UserInfoManager::Instance().UserInfo();
    const Model::BoxInfo& box = info.BoxInfo;
    _curLevel = box.Level;
    const Model::BoxLevelData* row = GetBoxLevelDataByLevel(_curLevel);
    if (row == nullptr) {
        return nullptr;
    }
    Model::BoxLevelUIData& data = _boxLevelUIData;
    data.CurLevel = _curLevel;
    data.CurLevelRarityList = NineOdds(row->levelRarityList);
    if (_curLevel < FullLevel) {
        if (const Model::BoxLevelData* next = GetBoxLevelDataByLevel(_curLevel + 1)) {
            data.NextLevel = _curLevel + 1;
            data.NextLevelRarityList = NineOdds(next->levelRarityList);
        }
    }
    data.UpgradeStateDesc = LocalizationExtension::Localization("BoxUpgrade/BoxUpgrade");
    if (_curLevel >= FullLevel) {
        data.UpgradeState = BoxUpgradeState::FullLevel;
    } else if (box.IsUpgrading()) {
        data.UpgradeState = BoxUpgradeState::UpgradeCountdown;
        data.UpgradeStateDesc = LocalizationExtension::Localization("BoxUpgrade/BoxUpgradeDoing");
    } else {
        data.UpgradeState = BoxUpgradeState::UpgradeProgress;
    }
    data.ReqProgress = row->step;
    data.CurProgress = box.exp;
    data.UpgradeTime = row->upgradePeriods / 1000;
    data.UpgradeCostGold = row->coin;
    data.Countdown = box.et;
    if (_boxUpgradeADSpeedupData) {
        data.ADSpeedupDailyNum = _boxUpgradeADSpeedupData->dailyNum;
        data.ADSpeedupUsedTimes = _boxUpgradeADSpeedupData->useNum;
        data.ADSpeedupLastTime = _boxUpgradeADSpeedupData->lastTime;
    }
    return &data;
}

void BoxLevelMgr::Redraw() {
    // Rebuilt first, so that a listener reading the view model on the announcement finds the new
    // values.
    GetCurBoxLevelUIData();
    Announce(KestroCatNotifyConstants::RefreshBoxUpgradeUI);
}

void BoxLevelMgr::Send(const std::string& text) const {
    if (sendCommand) {
        sendCommand(text);
    }
}

void BoxLevelMgr::BuyProgress() {
    // The price is the one last written to the view model. Nothing is deducted here: OnBoxExp
    // applies the purchase when the server's answer comes.
    if (UserInfoManager::Instance().BaseInfo().Coin < _boxLevelUIData.UpgradeCostGold) {
        UI::GameToast::ShowCenter(LocalizationExtension::Localization(NoCoinText), ToastSeconds);
        return;
    }
    Send(Protocol::EncodeClientCommand(Protocol::ClientCommand::Of(MessageType::BoxExp)));
}

void BoxLevelMgr::BoxUpgrade() {
    Send(Protocol::EncodeClientCommand(Protocol::ClientCommand::Of(MessageType::BoxLvUp)));
}

int32_t BoxLevelMgr::TimesFor(int32_t count) {
    return static_cast<int32_t>(std::trunc(count / 5.0));
}

void BoxLevelMgr::GemSpeedup(int32_t count) {
    if (UserInfoManager::Instance().BaseInfo().Gem < count) {
        Toast("Common/NoDiamond");
        return;
    }
    auto command = Protocol::ClientCommand::Of(MessageType::BoxLvAcc);
    // The command carries a number of times, not gems: 12 gems give trunc(12 / 5.0) = 2.
    command.boxLvAcc.times = TimesFor(count);
    Send(Protocol::EncodeClientCommand(command));
}

int32_t BoxLevelMgr::ProposalMinutes(int32_t countdownSeconds) {
    // Halves go to the even minute: 90 s is 1.5 and gives 2, 150 s is 2.5 and also gives 2.
    return RoundHalfToEven(static_cast<float>(countdownSeconds) / 60.0f);
}

int32_t BoxLevelMgr::ProposedGems(int32_t countdownSeconds, int32_t gems) {
    const int32_t minutes = ProposalMinutes(countdownSeconds);
    // Up to 30 minutes costs one GemsPerTime, and beyond that every begun half hour adds one: 31
    // minutes give (31 + 29) / 30 = 2, 60 give 2, 61 give 3. Rounding to minutes comes first, so
    // 1830 s is 30.5 minutes, becomes 30 and costs one.
    int64_t cost = minutes <= 30 ? GemsPerTime : GemsPerTime * ((static_cast<int64_t>(minutes) + 29) / 30);
    if (gems < cost) {
        // Too few gems lower the proposal to the largest affordable multiple of GemsPerTime; a
        // negative balance counts as 0.
        cost = std::max(gems, 0) / GemsPerTime * GemsPerTime;
    }
    // One GemsPerTime is the least proposed, even with no gems; GemSpeedup refuses it when the
    // balance is short.
    return static_cast<int32_t>(std::max<int64_t>(cost, GemsPerTime));
}

int32_t BoxLevelMgr::GetGemByLeftTimeAndGemCount() {
    return ProposedGems(_boxLevelUIData.Countdown, UserInfoManager::Instance().BaseInfo().Gem);
}

bool BoxLevelMgr::ADSpeedupAllowed(const Model::DailyTimesData& data, int64_t nowMs) {
    // Both limits are strict: with dailyNum 3 the third use is the last, and a gap of exactly
    // ADCooldownMs is still too short.
    return data.useNum < data.dailyNum && nowMs - data.lastTime > ADCooldownMs;
}

bool BoxLevelMgr::CheckADSpeedupAvailable() {
    const int64_t now = DateUtility::GetCurrentMilliseconds();
    if (!_boxUpgradeADSpeedupData) {
        Engine::Log::Info("广告加速数据不存在 now:{}", now);
        return false;
    }
    const Model::DailyTimesData& data = *_boxUpgradeADSpeedupData;
    Engine::Log::Info("广告加速 useNum:{} dailyNum:{} lastTime:{} now:{}", data.useNum, data.dailyNum,
                      data.lastTime, now);
    return ADSpeedupAllowed(data, now);
}

void BoxLevelMgr::ADSpeedup() {
    if (!CheckADSpeedupAvailable()) {
        Toast("AD/NotAvailable");
        return;
    }
    // The ad may finish after this object is gone, and the captured `this` cannot tell, so the
    // callback tests the weak pointer before touching any member.
    std::weak_ptr<bool> alive = _alive;
    const bool shown = showRewardAd && showRewardAd([this, alive](bool rewarded) {
                           if (alive.expired()) {
                               return;
                           }
                           if (rewarded) {
                               OnADSpeedupSuccessUpdateData(VideoWatched);
                           } else {
                               Toast("AD/SpeedupFail");
                           }
                       });
    if (!shown) {
        Toast("AD/NoAD");
    }
}

void BoxLevelMgr::GemSkipADSpeedup() {
    if (!CheckADSpeedupAvailable()) {
        Toast("AD/NotAvailable");
        return;
    }
    OnADSpeedupSuccessUpdateData(VideoSkipped);
}

void BoxLevelMgr::OnADSpeedupSuccessUpdateData(int32_t vType) {
    // Gems are compared before the loading screen goes up, so this exit needs no HideLoading.
    if (vType == VideoSkipped && UserInfoManager::Instance().BaseInfo().Gem < SkipADGemCost) {
        Toast("Common/NoDiamond");
        return;
    }
    LoadingManager::Instance().ShowLoading("");
    Engine::Task<Model::UpdateDailyTimes> request = Engine::StartTask([this, vType] {
        if (!updateDailyTimes) {
            throw std::logic_error("no benefits call");
        }
        return updateDailyTimes(SpeedupBenefitId, vType);
    });
    std::weak_ptr<bool> alive = _alive;
    request.ContinueWith([this, alive](const Engine::Task<Model::UpdateDailyTimes>& task) {
        // The error is kept rather than logged at once so that HideLoading runs first on each
        // path, including a failed call and an object already gone; otherwise the loading screen
        // could stay up.
        std::exception_ptr error;
        if (!alive.expired()) {
            try {
                if (task.GetResult().benefitsResult) {
                    const int64_t now = DateUtility::GetCurrentMilliseconds();
                    if (_boxUpgradeADSpeedupData) {
                        _boxUpgradeADSpeedupData->useNum += 1;
                        _boxUpgradeADSpeedupData->lastTime = now;
                    }
                    _boxLevelUIData.ADSpeedupLastTime = now;
                    // The countdown and the balance change with the server's "boxLvAcc".
                    Redraw();
                } else {
                    Engine::Log::Error("广告加速次数更新失败");
                    Toast("BoxUpgrade/UpgradeSpeedupFail");
                }
            } catch (...) {
                error = std::current_exception();
            }
        }
        LoadingManager::Instance().HideLoading();
        if (error) {
            Engine::Log::Error("网络异常{}", Engine::ExceptionText(error));
        }
    });
}

void BoxLevelMgr::OnBoxLvUpOver() {
    // On false the finish is treated as already applied: the screen is redrawn, but
    // BaseUserInfoChange is not sent from here.
    if (!UserInfoManager::Instance().ApplyBoxLevelFinished()) {
        Engine::Log::Info("宝箱升级已完成 level:{}", UserInfoManager::Instance().UserInfo().BoxInfo.Level);
        Redraw();
        return;
    }
    _curLevel = UserInfoManager::Instance().UserInfo().BoxInfo.Level;
    Redraw();
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
}

void BoxLevelMgr::OnCountdownSecond() {
    if (_boxLevelUIData.UpgradeState != BoxUpgradeState::UpgradeCountdown) {
        return;
    }
    // Both copies go down together. Redraw copies the record's et into the view model, so lowering
    // only the view model would make the countdown jump back at the next redraw. Both stop at 0,
    // and reaching 0 does not finish the level here.
    _boxLevelUIData.Countdown = std::max(_boxLevelUIData.Countdown - 1, 0);
    auto& store = UserInfoManager::Instance();
    if (store.UserInfo().BoxInfo.IsUpgrading()) {
        store.UpdateBoxLvCountdown(std::max(store.UserInfo().BoxInfo.et - 1, 0));
    }
}

void BoxLevelMgr::OnBoxLvUp(const std::string&) {
    const Model::BoxLevelData* row =
        GetBoxLevelDataByLevel(UserInfoManager::Instance().UserInfo().BoxInfo.Level);
    // The length comes from the row of the level being left, cut to whole seconds and clamped
    // before narrowing to 32 bits. With no row the countdown starts at 0.
    const int64_t seconds = row != nullptr ? row->upgradePeriods / 1000 : 0;
    UserInfoManager::Instance().ApplyBoxCountdownStarted(
        static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX)));
    Redraw();
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
}

void BoxLevelMgr::OnBoxExp(const std::string&) {
    auto& store = UserInfoManager::Instance();
    const Model::BoxLevelData* row = GetBoxLevelDataByLevel(store.UserInfo().BoxInfo.Level);
    store.ApplyBoxStepBought(store.UserInfo().BoxInfo.exp, row != nullptr ? row->coin : 0);
    // Set directly because Redraw leaves the view model untouched when the level has no row.
    _boxLevelUIData.CurProgress = store.UserInfo().BoxInfo.exp;
    Redraw();
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
    MulticastProxy::Instance().Send(
        KestroCatNotifyConstants::MainlineTaskProgressEvent,
        Model::MainlineTaskProgress(Model::MainlineTaskConditionsType::BuyBoxUpgrade, 1));
}

void BoxLevelMgr::OnBoxSpeedup(const std::optional<Model::BoxLvAcc>& msg) {
    if (!msg) {
        Engine::Log::Error("宝箱加速消息为空");
        return;
    }
    Engine::Log::Info("宝箱加速 {}", msg->ToString());
    // A true answer means the speed-up finished the upgrade, and the level change then goes
    // through OnBoxLvUpOver.
    if (UserInfoManager::Instance().ApplyBoxSpeedup(*msg)) {
        OnBoxLvUpOver();
    } else {
        Redraw();
    }
    Announce(KestroCatNotifyConstants::BaseUserInfoChange);
    Toast("BoxUpgrade/UpgradeSpeedupSuccess");
}

// Only shows a toast: purchases, upgrades and speed-ups are applied on the server's success
// messages, so a refusal leaves nothing to undo.
void BoxLevelMgr::OnMsgError(const Model::ErrorMsg& error) {
    if (error.RequestType == Socket::SocketConstants::BoxLvAcc) {
        Toast("BoxUpgrade/UpgradeSpeedupFail");
    } else if (error.RequestType == Socket::SocketConstants::BoxExp) {
        Toast("BoxUpgrade/BuyUpgradeFail");
    } else if (error.RequestType == Socket::SocketConstants::BoxLvUp) {
        Toast("BoxUpgrade/UpgradeFail");
    }
}

} // namespace KestroCat::Manager
