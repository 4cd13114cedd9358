/*
 * Converts a daily benefit counter between JSON and its record, leaving the uses left to be worked
 * out by callers: dailyNum 3 and useNum 1 mean 2 more today.
 */
#include "game/protocol/DailyTimesData.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

DailyTimesData DailyTimesData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "DailyTimesData");
    DailyTimesData record;
    RestFields::Read(json, "id", record.id);
    RestFields::Read(json, "lastTime", record.lastTime);
    RestFields::Read(json, "dailyNum", record.dailyNum);
    RestFields::Read(json, "useNum", record.useNum);
    return record;
}

nlohmann::json DailyTimesData::ToJson() const {
    return {{"id", id}, {"lastTime", lastTime}, {"dailyNum", dailyNum}, {"useNum", useNum}};
}

// Assigns after FromJson has returned, so an exception while decoding leaves the target unchanged.
void from_json(const nlohmann::json& json, DailyTimesData& record) {
    record = DailyTimesData::FromJson(json);
}

} // namespace KestroCat::Model
