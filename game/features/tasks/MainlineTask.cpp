/*
 * Decodes one task row from JSON. Plain fields go through the JsonFields readers; the reward list
 * and map are walked here, each element through IntOf, so a bad element ends the decode with an
 * error that names its place. A missing or null list or map leaves the field empty.
 */
#include "game/features/tasks/MainlineTask.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

namespace {

// ReadInt reads a named field of an object, so the bare value is wrapped under "v". The error is
// thrown again under the caller's key, since "v" would not tell which element failed: a bad third
// reward type is reported as rewardType[2].
int32_t IntOf(const nlohmann::json& value, const std::string& key) {
    int32_t result = 0;
    const nlohmann::json holder = {{"v", value}};
    try {
        JsonFields::ReadInt(holder, "v", result);
    } catch (const ModelDecodeError& error) {
        throw ModelDecodeError(key, error.Reason());
    }
    return result;
}

} // namespace

MainlineTask MainlineTask::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "MainlineTask");
    MainlineTask task;
    JsonFields::ReadInt(json, "taskId", task.taskId);
    JsonFields::ReadString(json, "desc", task.desc);
    JsonFields::ReadInt(json, "conditionType", task.conditionType);
    JsonFields::ReadString(json, "conditionValue", task.conditionValue);
    if (const auto types = json.find("rewardType"); types != json.end() && !types->is_null()) {
        if (!types->is_array()) {
            throw ModelDecodeError("rewardType", std::string("expected an array, got ") + types->type_name());
        }
        for (size_t i = 0; i < types->size(); ++i) {
            task.rewardType.push_back(IntOf((*types)[i], "rewardType[" + std::to_string(i) + "]"));
        }
    }
    if (const auto counts = json.find("rewardMapCount"); counts != json.end() && !counts->is_null()) {
        if (!counts->is_object()) {
            throw ModelDecodeError("rewardMapCount",
                                   std::string("expected an object, got ") + counts->type_name());
        }
        for (const auto& [key, value] : counts->items()) {
            task.rewardMapCount[key] = IntOf(value, "rewardMapCount." + key);
        }
    }
    return task;
}

void from_json(const nlohmann::json& json, MainlineTask& task) {
    task = MainlineTask::FromJson(json);
}

} // namespace KestroCat::Model
