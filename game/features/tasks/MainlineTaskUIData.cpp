/*
 * Renders the button's view model as one line of text, with the reward amounts after the fixed
 * fields.
 */
#include "game/features/tasks/MainlineTaskUIData.h"

#include <fmt/format.h>

namespace KestroCat::Model {

std::string MainlineTaskUIData::ToString() const {
    std::string text = fmt::format("TaskID:{} ConditionDesc:{} ConditionValue:{} Complete:{} ", TaskID,
                                   ConditionDesc, ConditionValue, Complete ? "True" : "False");
    // An absent map and an empty one give the same text, ending in the blank after Complete.
    if (!rewardMap) {
        return text;
    }
    bool first = true;
    for (const auto& [type, count] : *rewardMap) {
        if (!first) {
            text += ';';
        }
        first = false;
        text += fmt::format("{}:{}", type, count);
    }
    return text;
}

} // namespace KestroCat::Model
