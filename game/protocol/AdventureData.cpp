/*
 * Converts the adventure state between JSON and its record, with from_json as the hook through
 * which nlohmann's get<AdventureData>() reaches FromJson.
 */
#include "game/protocol/AdventureData.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

AdventureData AdventureData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "AdventureData");
    AdventureData record;
    RestFields::Read(json, "accCount", record.AccCount);
    RestFields::Read(json, "current", record.CurrentInfo);
    RestFields::Read(json, "lastPassLevel", record.LastInfo);
    return record;
}

nlohmann::json AdventureData::ToJson() const {
    nlohmann::json json = {{"accCount", AccCount}};
    // Both levels are optional, so they go through WriteIfSet instead of the initializer list,
    // where accCount is put unconditionally.
    RestFields::WriteIfSet(json, "current", CurrentInfo);
    RestFields::WriteIfSet(json, "lastPassLevel", LastInfo);
    return json;
}

void from_json(const nlohmann::json& json, AdventureData& record) {
    record = AdventureData::FromJson(json);
}

} // namespace KestroCat::Model
