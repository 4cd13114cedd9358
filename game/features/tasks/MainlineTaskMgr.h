#pragma once

#include "engine/core/Subscription.h"
#include "framework/Singleton.h"
#include "game/features/tasks/MainlineTaskProgress.h"
#include "game/features/tasks/MainlineTaskUIData.h"
#include "game/model/CurMainlineTaskMsg.h"
#include "game/protocol/ErrorMsg.h"
#include "game/protocol/FinishTask.h"
#include "game/protocol/MainlineTask.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace KestroCat::Manager {

// The current mainline task: its row of the task table, target and progress, and the view
// model of the task button. Between the server's task messages the progress follows local
// game events; it never passes the target. Main thread only.
class MainlineTaskMgr : public KorvFramework::Singleton<MainlineTaskMgr> {
public:
    static constexpr double NoCompletedToastSeconds = 1;

    // Hands a command text to the game socket; by default the socket manager's link.
    std::function<void(std::string_view)> sendCommand;

    MainlineTaskMgr();

    void Init();
    void UpdateMainlineTaskListData(std::vector<Model::MainlineTask> list) {
        _mainlineTaskListData = std::move(list);
    }
    const Model::MainlineTask* FindTaskInfoByID(int32_t taskId) const;
    void GetTaskRewards();
    void UpdateConditionTimes();
    void UpdateConditionValue(int32_t val);
    void UpdateConditionValue(const Model::MainlineTaskProgress& data);
    void UpdateUI();
    bool Check() const { return _curTaskConditionValue >= _curTaskFinishValue; }

    const Model::MainlineTaskUIData& CurUIData() const { return _curUIData; }
    // What the task button shows now: the stored view model, or a hidden one from a reward until
    // the next current-task message (the stored one is left as it was).
    const Model::MainlineTaskUIData& ShownUIData() const;
    int32_t CurTaskID() const { return _curTaskID; }
    int32_t CurTaskProgress() const { return _curTaskFinishValue; }
    int32_t CurTaskTarget() const { return _curTaskConditionValue; }

    // Bus handlers.
    void OnUpdateCurTaskInfo(const std::optional<Model::CurMainlineTaskMsg>& msg);
    void OnUpdateMainlineTaskProgress(const Model::MainlineTaskProgress& data);
    void OnCompleteMainlineTask(const std::optional<Model::FinishTask>& finishTask);
    void OnMsgError(const Model::ErrorMsg& error);

private:
    void SetProgress(int64_t progress);

    std::vector<Model::MainlineTask> _mainlineTaskListData;
    std::optional<Model::MainlineTask> _curTaskInfo;
    int32_t _curTaskID = 0;
    int32_t _curTaskConditionValue = 0;
    int32_t _curTaskFinishValue = 0;
    Model::MainlineTaskUIData _curUIData;
    // Set by a reward, cleared by the next current-task message: the button stays hidden between.
    bool _claimed = false;
    // Empty until Init.
    std::vector<Engine::Subscription> _subscriptions;
};

} // namespace KestroCat::Manager
