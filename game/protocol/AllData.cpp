/*
 * Decodes and encodes the main page record. FromJson handles the whole object; FromOrderedJson
 * first runs FromJson on a converted copy and then replaces the task rows from the ordered source.
 */
#include "game/protocol/AllData.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

AllData AllData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "AllData");
    AllData record;
    RestFields::Read(json, "user_equip", record.user_equip);
    RestFields::Read(json, "blind_box", record.blind_box);
    RestFields::Read(json, "tasks_data", record.tasks_data);
    RestFields::Read(json, "task_version", record.task_version);
    RestFields::Read(json, "hostInfo", record.hostInfo);
    RestFields::Read(json, "user_benefits", record.user_benefits);
    return record;
}

AllData AllData::FromOrderedJson(const nlohmann::ordered_json& json) {
    // The copy into nlohmann::json sorts object keys, so a reward map sent as {"2":1,"1":5} would
    // come out with "1" first if the rows were not read again.
    AllData record = FromJson(nlohmann::json(json));
    // Every row decoded above; read again only for the order of their reward maps.
    if (const auto tasks = json.find("tasks_data"); tasks != json.end() && tasks->is_array()) {
        // Row i of the source belongs to entry i of tasks_data; the double bound keeps both
        // indexes in range should the lengths differ.
        for (size_t i = 0; i < tasks->size() && i < record.tasks_data.size(); ++i) {
            record.tasks_data[i] = MainlineTask::FromOrderedJson((*tasks)[i]);
        }
    }
    return record;
}

nlohmann::json AllData::ToJson() const {
    return {{"user_equip", user_equip},
            {"blind_box", RestFields::Value(blind_box)},
            {"tasks_data", RestFields::Value(tasks_data)},
            {"task_version", task_version},
            {"hostInfo", hostInfo},
            {"user_benefits", RestFields::Value(user_benefits)}};
}

void from_json(const nlohmann::json& json, AllData& record) {
    record = AllData::FromJson(json);
}

} // namespace KestroCat::Model
