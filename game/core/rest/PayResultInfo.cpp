/*
 * Reads a purchase's result, with its product and the diamond, coin and reward figures, from JSON.
 */
#include "game/core/rest/PayResultInfo.h"

#include "game/core/rest/RestFields.h"

namespace KestroCat::Model {

PayResultInfo PayResultInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "PayResultInfo");
    PayResultInfo record;
    RestFields::Read(json, "serverProductId", record.serverProductId);
    RestFields::Read(json, "diamond", record.diamond);
    RestFields::Read(json, "coin", record.coin);
    RestFields::Read(json, "rewardCount", record.rewardCount);
    return record;
}

// The hook for nlohmann conversions; it overwrites the whole record, so nothing from an earlier
// result remains.
void from_json(const nlohmann::json& json, PayResultInfo& record) {
    record = PayResultInfo::FromJson(json);
}

} // namespace KestroCat::Model
