/*
 * Converts the current-task message to and from JSON, including the optional nested record of the
 * next task.
 */
#include "game/model/CurMainlineTaskMsg.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

CurMainlineTaskMsg CurMainlineTaskMsg::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CurMainlineTaskMsg");
    CurMainlineTaskMsg task;
    JsonFields::ReadInt(json, "id", task.id);
    JsonFields::ReadInt(json, "req", task.req);
    JsonFields::ReadInt(json, "finish", task.finish);
    NextMainlineTask next;
    // Filled through a local so that task.next stays absent unless ReadRecord returns true.
    if (JsonFields::ReadRecord(json, "next", next)) {
        task.next = next;
    }
    return task;
}

nlohmann::json CurMainlineTaskMsg::ToJson() const {
    nlohmann::json json = {{"id", id}, {"req", req}, {"finish", finish}};
    // An absent next leaves the key out rather than writing a null.
    if (next) {
        json["next"] = next->ToJson();
    }
    return json;
}

} // namespace KestroCat::Model
