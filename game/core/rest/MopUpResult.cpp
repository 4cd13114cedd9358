/*
 * Reads a sweep's outcome, with its diamond and box counts, from JSON.
 */
#include "game/core/rest/MopUpResult.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

MopUpResult MopUpResult::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "MopUpResult");
    MopUpResult record;
    // The key and the member differ in name here: "mopUp" fills IsPassed.
    RestFields::Read(json, "mopUp", record.IsPassed);
    RestFields::Read(json, "diamond", record.Diamond);
    RestFields::Read(json, "boxCount", record.BoxCount);
    return record;
}

void from_json(const nlohmann::json& json, MopUpResult& record) {
    record = MopUpResult::FromJson(json);
}

} // namespace KestroCat::Model
