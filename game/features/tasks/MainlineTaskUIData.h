#pragma once

#include "game/model/RewardCountMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KestroCat::Model {

// What the main screen's task button shows.
struct MainlineTaskUIData {
    int32_t TaskID = 0;
    // The task's reward amounts in the server's order; absent when the task has none, which
    // hides the task button, while an empty map still shows it.
    std::optional<RewardCountMap> rewardMap;
    std::string ConditionDesc;
    std::string ConditionValue; // "(progress/target)"
    bool Complete = false;
    bool Hide = false;

    // "TaskID:{0} ConditionDesc:{1} ConditionValue:{2} Complete:{3} " + "type:count" joined by ";"
    std::string ToString() const;

    bool operator==(const MainlineTaskUIData&) const = default;
};

} // namespace KestroCat::Model
