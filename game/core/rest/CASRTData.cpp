/*
 * Reads the request token out of its JSON object, through FromJson or nlohmann's from_json hook.
 */
#include "game/core/rest/CASRTData.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

CASRTData CASRTData::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "CASRTData");
    CASRTData record;
    RestFields::Read(json, "requestToken", record.requestToken);
    return record;
}

// Assigns only after parsing succeeds, so a throw leaves record unchanged.
void from_json(const nlohmann::json& json, CASRTData& record) {
    record = CASRTData::FromJson(json);
}

} // namespace KestroCat::Model
