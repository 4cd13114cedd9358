#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace KestroCat::Model {

// What the main screen's task button shows.
struct MainlineTaskUIData {
    int32_t TaskID = 0;
    std::map<std::string, int32_t> rewardMap;
    std::string ConditionDesc;
    std::string ConditionValue; // "(progress/target)"
    bool Complete = false;
    bool Hide = false;

    // "TaskID:{0} ConditionDesc:{1} ConditionValue:{2} Complete:{3} " + "type:count" joined by ";"
    std::string ToString() const;

    bool operator==(const MainlineTaskUIData&) const = default;
};

} // namespace KestroCat::Model
