/*
 * Parses the token answer's envelope; the nested data object is read into a CASRTData.
 */
#include "game/core/rest/CASRTModel.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

CASRTModel CASRTModel::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CASRTModel");
    CASRTModel record;
    // Code goes through its own reader, ReadCarriedText, while the other fields use Read.
    RestFields::ReadCarriedText(json, "code", record.code);
    RestFields::Read(json, "msg", record.msg);
    RestFields::Read(json, "data", record.data);
    return record;
}

void from_json(const nlohmann::json& json, CASRTModel& record) {
    record = CASRTModel::FromJson(json);
}

} // namespace KestroCat::Model
