/*
 * Maps a two-key answer between JSON and its record, insisting on an object when reading.
 */
#include "game/protocol/UpdateDailyTimes.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

UpdateDailyTimes UpdateDailyTimes::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "UpdateDailyTimes");
    UpdateDailyTimes record;
    RestFields::Read(json, "userDiamond", record.userDiamond);
    RestFields::Read(json, "benefitsResult", record.benefitsResult);
    return record;
}

nlohmann::json UpdateDailyTimes::ToJson() const {
    return {{"userDiamond", userDiamond}, {"benefitsResult", benefitsResult}};
}

// Lets the JSON library convert by get<UpdateDailyTimes>(); a throw in FromJson leaves the target
// unchanged.
void from_json(const nlohmann::json& json, UpdateDailyTimes& record) {
    record = UpdateDailyTimes::FromJson(json);
}

} // namespace KestroCat::Model
