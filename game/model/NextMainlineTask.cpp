/*
 * Converts a task of three integers to and from a JSON object; a missing or null key keeps 0, and
 * a non-integer value throws ModelDecodeError.
 */
#include "game/model/NextMainlineTask.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

NextMainlineTask NextMainlineTask::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "NextMainlineTask");
    NextMainlineTask task;
    JsonFields::ReadInt(json, "id", task.id);
    JsonFields::ReadInt(json, "req", task.req);
    JsonFields::ReadInt(json, "finish", task.finish);
    return task;
}

nlohmann::json NextMainlineTask::ToJson() const {
    return {{"id", id}, {"req", req}, {"finish", finish}};
}

} // namespace KestroCat::Model
