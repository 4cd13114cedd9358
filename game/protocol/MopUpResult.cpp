#include "game/protocol/MopUpResult.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

MopUpResult MopUpResult::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "MopUpResult");
    MopUpResult record;
    RestFields::Read(json, "mopUp", record.IsPassed);
    RestFields::Read(json, "diamond", record.Diamond);
    RestFields::Read(json, "boxCount", record.BoxCount);
    return record;
}

nlohmann::json MopUpResult::ToJson() const {
    nlohmann::json json = {{"mopUp", IsPassed}};
    RestFields::WriteIfSet(json, "diamond", Diamond);
    RestFields::WriteIfSet(json, "boxCount", BoxCount);
    return json;
}

void from_json(const nlohmann::json& json, MopUpResult& record) {
    record = MopUpResult::FromJson(json);
}

} // namespace KestroCat::Model
