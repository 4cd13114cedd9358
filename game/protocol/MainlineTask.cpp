/*
 * Decodes and encodes a task row, taking care of the order of its reward counts. FromJson does the
 * complete decoding; FromOrderedJson builds on it and reads the counts once more from the ordered
 * source. Wrong container types and bad integers in the nested values end in a ModelDecodeError
 * that names the key concerned.
 */
#include "game/protocol/MainlineTask.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

namespace {

// ReadInt wants an object and a key, so the loose value is wrapped under "v". An error would then
// name "v"; it is thrown again with the caller's key, such as "rewardType[2]", and the same
// reason.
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

// The amounts in the object's own key order (sorted for nlohmann::json, as written for
// nlohmann::ordered_json); none for a missing or null key.
template <class Json>
std::optional<RewardCountMap> ReadCounts(const Json& json) {
    const auto counts = json.find("rewardMapCount");
    if (counts == json.end() || counts->is_null()) {
        return std::nullopt;
    }
    if (!counts->is_object()) {
        throw ModelDecodeError("rewardMapCount",
                               std::string("expected an object, got ") + counts->type_name());
    }
    // An empty object still returns a map, though an empty one, which stays distinct from the
    // nullopt of a missing key.
    RewardCountMap map;
    // Entries go in as they are iterated: {"2":1,"1":5} yields "2" then "1" from ordered_json, but
    // "1" then "2" from nlohmann::json.
    for (const auto& [key, value] : counts->items()) {
        map[key] = IntOf(nlohmann::json(value), "rewardMapCount." + key);
    }
    return map;
}

} // namespace

MainlineTask MainlineTask::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "MainlineTask");
    MainlineTask task;
    JsonFields::ReadInt(json, "taskId", task.taskId);
    JsonFields::ReadString(json, "desc", task.desc);
    JsonFields::ReadInt(json, "conditionType", task.conditionType);
    JsonFields::ReadString(json, "conditionValue", task.conditionValue);
    // A missing or null list leaves rewardType empty; any other non-array throws.
    if (const auto types = json.find("rewardType"); types != json.end() && !types->is_null()) {
        if (!types->is_array()) {
            throw ModelDecodeError("rewardType", std::string("expected an array, got ") + types->type_name());
        }
        for (size_t i = 0; i < types->size(); ++i) {
            task.rewardType.push_back(IntOf((*types)[i], "rewardType[" + std::to_string(i) + "]"));
        }
    }
    task.rewardMapCount = ReadCounts(json);
    return task;
}

MainlineTask MainlineTask::FromOrderedJson(const nlohmann::ordered_json& json) {
    MainlineTask task = FromJson(nlohmann::json(json));
    // Replaces the key-sorted counts that FromJson has just read; the other fields do not depend
    // on key order and stay.
    task.rewardMapCount = ReadCounts(json);
    return task;
}

nlohmann::json MainlineTask::ToJson() const {
    nlohmann::json json = {{"taskId", taskId},
                           {"desc", desc},
                           {"conditionType", conditionType},
                           {"conditionValue", conditionValue},
                           {"rewardType", rewardType}};
    if (rewardMapCount) {
        // Started as an object so that an empty map is written as {} and not null. Being a plain
        // nlohmann::json it sorts its keys, so the order of rewardMapCount is not carried into the
        // output.
        nlohmann::json counts = nlohmann::json::object();
        for (const auto& [key, count] : *rewardMapCount) {
            counts[key] = count;
        }
        json["rewardMapCount"] = std::move(counts);
    }
    return json;
}

void from_json(const nlohmann::json& json, MainlineTask& task) {
    task = MainlineTask::FromJson(json);
}

} // namespace KestroCat::Model
