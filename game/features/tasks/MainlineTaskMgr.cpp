/*
 * Follows the player's current task from the server's announcement to its claim. A task message
 * sets the counters, the row and the view; progress events move the counter through SetProgress;
 * the finish message pays the rewards and hides the task. Counter changes end in UpdateUI, which
 * rebuilds the numbers of the view and sends it on the bus. Init must run before the first event,
 * and the task table must be filled before a task message, or its row is not found.
 */
#include "game/features/tasks/MainlineTaskMgr.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "framework/MulticastProxy.h"
#include "framework/extensions/LocalizationExtension.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/model/NumberText.h"
#include "game/protocol/ClientCommand.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

namespace KestroCat::Manager {

namespace {

// The task table's condition value as a count for the plural of its text; -1 (plural) when it is
// not a whole number.
long long CountOf(std::string_view value) {
    long long count = -1;
    // from_chars stops at the first character it cannot read, so the end check is what rejects
    // "10k", which would otherwise count as 10.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
    return error == std::errc() && end == value.data() + value.size() ? count : -1;
}

using Define::KestroCatNotifyConstants;
using KorvFramework::MulticastProxy;
using KorvFramework::Extensions::LocalizationExtension;
using Model::EquipmentRarity;
using Model::MainlineTaskConditionsType;

// The row's text in the current language, its target filled in as the player reads it (a number
// in digit groups, "10,000"; other text as it is); a target of one takes the singular form where
// the language has one.
std::string DescOf(const KestroCat::Model::MainlineTask& row) {
    const long long count = CountOf(row.conditionValue);
    // One count picks the plural form and fills in the number. A negative count, from "-5" or from
    // unreadable text, puts the raw text in instead.
    return LocalizationExtension::LocalizationFormat(LocalizationExtension::PluralTerm(row.desc, count),
                                                     count >= 0 ? Model::NumberText::Grouped(count)
                                                                : row.conditionValue);
}

} // namespace

MainlineTaskMgr::MainlineTaskMgr() {
    // The client is looked up at each send, so it may be created or replaced after this object;
    // while there is none, the command is dropped.
    sendCommand = [](std::string_view text) {
        if (auto* client = Socket::SocketManager::Instance().Client()) {
            client->Send(text);
        }
    };
}

void MainlineTaskMgr::Init() {
    // A second subscription would run each handler twice, and one progress event would count as
    // two steps.
    if (!_subscriptions.empty()) {
        return;
    }
    auto& bus = MulticastProxy::Instance();
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::UpdateCurMainlineTaskData, this,
                                        &MainlineTaskMgr::OnUpdateCurTaskInfo));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::MainlineTaskProgressEvent, this,
                                        &MainlineTaskMgr::OnUpdateMainlineTaskProgress));
    _subscriptions.push_back(
        bus.Listen(KestroCatNotifyConstants::FinishTask, this, &MainlineTaskMgr::OnCompleteMainlineTask));
    _subscriptions.push_back(bus.Listen(KestroCatNotifyConstants::Error, this, &MainlineTaskMgr::OnMsgError));
    // The task's description is a text of the current language: a change rewrites and reannounces it.
    _subscriptions.push_back(Engine::Localization::ListenLanguageChanged([this] {
        // A claimed task stays hidden until the server names the next one.
        if (_curTaskInfo && !_claimed) {
            _curUIData.ConditionDesc = DescOf(*_curTaskInfo);
            UpdateUI();
        }
    }));
}

const Model::MainlineTask* MainlineTaskMgr::FindTaskInfoByID(int32_t taskId) const {
    const auto found =
        std::find_if(_mainlineTaskListData.begin(), _mainlineTaskListData.end(),
                     [taskId](const Model::MainlineTask& task) { return task.taskId == taskId; });
    return found == _mainlineTaskListData.end() ? nullptr : &*found;
}

const Model::MainlineTaskUIData& MainlineTaskMgr::ShownUIData() const {
    // Built once, on first use. While a task is claimed this view stands in, and _curUIData keeps
    // its last contents.
    static const Model::MainlineTaskUIData hidden = [] {
        Model::MainlineTaskUIData view;
        view.Hide = true;
        return view;
    }();
    return _claimed ? hidden : _curUIData;
}

// Only asks the server; the payout waits for the finish message in OnCompleteMainlineTask.
void MainlineTaskMgr::GetTaskRewards() {
    if (sendCommand) {
        sendCommand(
            Protocol::EncodeClientCommand(Protocol::ClientCommand::Of(Protocol::MessageType::FinishTask)));
    }
}

// Local progress passes through here and is capped at the target: with a target of 10, 9 plus 3
// gives 10. Callers add in 64 bits, so the sum cannot overflow before the clamp.
void MainlineTaskMgr::SetProgress(int64_t progress) {
    _curTaskFinishValue =
        static_cast<int32_t>(std::clamp<int64_t>(progress, INT32_MIN, _curTaskConditionValue));
    UpdateUI();
}

void MainlineTaskMgr::UpdateConditionTimes() {
    SetProgress(static_cast<int64_t>(_curTaskFinishValue) + 1);
}

// Replaces the counter, so it can also fall; the overload below adds Value1 to it.
void MainlineTaskMgr::UpdateConditionValue(int32_t val) {
    SetProgress(val);
}

void MainlineTaskMgr::UpdateConditionValue(const Model::MainlineTaskProgress& data) {
    SetProgress(static_cast<int64_t>(_curTaskFinishValue) + data.Value1);
}

void MainlineTaskMgr::UpdateUI() {
    _curUIData.TaskID = _curTaskID;
    _curUIData.ConditionValue = fmt::format("({}/{})", Model::NumberText::Grouped(_curTaskFinishValue),
                                            Model::NumberText::Grouped(_curTaskConditionValue));
    // Since the counter stops at the target, reaching it exactly is completion; a target of 0 is
    // complete with nothing done.
    _curUIData.Complete = _curTaskFinishValue >= _curTaskConditionValue;
    MulticastProxy::Instance().Send(KestroCatNotifyConstants::UpdateMainlineTaskUI, _curUIData);
}

void MainlineTaskMgr::OnUpdateCurTaskInfo(const std::optional<Model::CurMainlineTaskMsg>& msg) {
    if (!msg) {
        MulticastProxy::Instance().Send(KestroCatNotifyConstants::UpdateMainlineTaskUI, _curUIData);
        return;
    }
    Engine::Log::Info("当前任务: {}", msg->id);
    _curTaskID = msg->id;
    _curTaskConditionValue = msg->req;
    // The server's count may exceed the target: 12 of 10 shows as (10/10).
    _curTaskFinishValue = std::min(msg->finish, msg->req);
    const Model::MainlineTask* row = FindTaskInfoByID(msg->id);
    if (row != nullptr) {
        // A copy, so later changes to the table leave this task's text and rewards as they are.
        _curTaskInfo = *row;
        _curUIData.rewardMap = row->rewardMapCount;
        _curUIData.ConditionDesc = DescOf(*row);
    } else {
        // A task the table does not know: progress still shows, without text or rewards.
        Engine::Log::Warning("任务表中没有任务 taskId:{}", msg->id);
        // With no row, local progress events and the payout are skipped, as both check
        // _curTaskInfo.
        _curTaskInfo.reset();
        _curUIData.rewardMap.reset();
        _curUIData.ConditionDesc.clear();
    }
    _curUIData.TaskID = msg->id;
    _curUIData.Hide = false;
    // Cleared before the send, so a listener that calls ShownUIData in response gets the new task.
    _claimed = false;
    UpdateUI();
}

void MainlineTaskMgr::OnUpdateMainlineTaskProgress(const Model::MainlineTaskProgress& data) {
    if (!_curTaskInfo || _curTaskInfo->taskId == 0) {
        return;
    }
    const auto condition = static_cast<MainlineTaskConditionsType>(_curTaskInfo->conditionType);
    const auto wornOf = [](EquipmentRarity rarity) {
        return UserInfoManager::Instance().GetCurEquipmentCountByEquipmentRarity(rarity);
    };
    // TaskType says what the player did, condition what the task counts; they differ where one
    // action feeds several kinds of task.
    switch (data.TaskType) {
    case MainlineTaskConditionsType::OpenBoxTimes:
    case MainlineTaskConditionsType::PlayerLevel:
    case MainlineTaskConditionsType::ParticipateAdventure:
        if (condition == data.TaskType) {
            UpdateConditionTimes();
        }
        break;
    // The rarity kinds read the count from UserInfoManager, so the worn equipment must be updated
    // before this event is sent. With 2 Fine pieces worn and a target of 3, the counter becomes 2,
    // whatever it was.
    case MainlineTaskConditionsType::WearingEquipment:
        if (condition == MainlineTaskConditionsType::WearingEquipment) {
            UpdateConditionTimes();
        } else if (condition == MainlineTaskConditionsType::WearingExcellent) {
            UpdateConditionValue(wornOf(EquipmentRarity::Excellent));
        } else if (condition == MainlineTaskConditionsType::WearingFine) {
            UpdateConditionValue(wornOf(EquipmentRarity::Fine));
        } else if (condition == MainlineTaskConditionsType::WearingRare) {
            UpdateConditionValue(wornOf(EquipmentRarity::Rare));
        }
        break;
    // One sale moves a gold task by Value1 and a sale task by one: with Value1 at 50, 100 gold
    // becomes 150, while 3 sales become 4.
    case MainlineTaskConditionsType::SaleEquipment:
        if (condition == MainlineTaskConditionsType::GetGold) {
            UpdateConditionValue(data);
        } else if (condition == MainlineTaskConditionsType::SaleEquipment) {
            UpdateConditionTimes();
        }
        break;
    case MainlineTaskConditionsType::BuyBoxUpgrade:
        if (condition == MainlineTaskConditionsType::BuyBoxUpgrade ||
            condition == MainlineTaskConditionsType::BuyBoxUpgradeAccumulatedTimes) {
            UpdateConditionTimes();
        }
        break;
    // Other kinds change only with the server's next task message.
    default:
        break;
    }
}

void MainlineTaskMgr::OnCompleteMainlineTask(const std::optional<Model::FinishTask>& finishTask) {
    // An empty finish message pays nothing, but the task is hidden all the same.
    if (finishTask) {
        Engine::Log::Info("任务完成");
        if (_curTaskInfo) {
            for (const int32_t rewardType : UserInfoManager::Instance().ApplyTaskRewards(
                     _curTaskInfo->rewardType, _curTaskInfo->rewardMapCount)) {
                Engine::Log::Info("暂无此奖励rewardType:{}", rewardType);
                UI::GameToast::Show(LocalizationExtension::Localization("Task/NoRewards"));
            }
        }
    }
    // Set before the sends, so ShownUIData already returns the hidden view. The user info event
    // goes out after the payout, so its listeners read the new amounts.
    _claimed = true;
    auto& bus = MulticastProxy::Instance();
    bus.Send(KestroCatNotifyConstants::UpdateMainlineTaskUI, ShownUIData());
    bus.Send(KestroCatNotifyConstants::BaseUserInfoChange, std::string());
}

void MainlineTaskMgr::OnMsgError(const Model::ErrorMsg& error) {
    // Errors of other requests are ignored here; the toast answers only a refused claim.
    if (error.RequestType == Socket::SocketConstants::FinishTask) {
        UI::GameToast::ShowCenter(LocalizationExtension::Localization("Task/NoCompleted"),
                                  NoCompletedToastSeconds);
    }
}

} // namespace KestroCat::Manager
