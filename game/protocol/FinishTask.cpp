/*
 * Converts the answer to a claimed task between JSON and a record of three integers.
 */
#include "game/protocol/FinishTask.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

// Fills a fresh record whose members start at 0 and returns it after the last read.
FinishTask FinishTask::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "FinishTask");
    FinishTask task;
    JsonFields::ReadInt(json, "exp", task.exp);
    JsonFields::ReadInt(json, "coin", task.coin);
    JsonFields::ReadInt(json, "boxCount", task.boxCount);
    return task;
}

nlohmann::json FinishTask::ToJson() const {
    return {{"exp", exp}, {"coin", coin}, {"boxCount", boxCount}};
}

} // namespace KestroCat::Model
