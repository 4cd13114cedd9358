/*
 * Converts the outcome of an attack between JSON and its record; the nested chapter and level
 * bring their own FromJson and ToJson.
 */
#include "game/protocol/AttackResultInfo.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

AttackResultInfo AttackResultInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "AttackResultInfo");
    AttackResultInfo record;
    RestFields::Read(json, "isPassed", record.IsPassed);
    // Here "chapter" holds a whole chapter object, whereas the same key inside ChapterData and
    // AdventureInfo is an integer.
    RestFields::Read(json, "chapter", record.ChapterInfo);
    RestFields::Read(json, "npl", record.AdventureInfo);
    RestFields::Read(json, "diamond", record.Diamond);
    RestFields::Read(json, "boxCount", record.BoxCount);
    return record;
}

nlohmann::json AttackResultInfo::ToJson() const {
    // isPassed is written even when false; the four optional parts are left to WriteIfSet.
    nlohmann::json json = {{"isPassed", IsPassed}};
    RestFields::WriteIfSet(json, "chapter", ChapterInfo);
    RestFields::WriteIfSet(json, "npl", AdventureInfo);
    RestFields::WriteIfSet(json, "diamond", Diamond);
    RestFields::WriteIfSet(json, "boxCount", BoxCount);
    return json;
}

void from_json(const nlohmann::json& json, AttackResultInfo& record) {
    record = AttackResultInfo::FromJson(json);
}

} // namespace KestroCat::Model
