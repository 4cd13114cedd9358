#include "game/protocol/PayResultInfo.h"

#include "game/protocol/RestFields.h"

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

nlohmann::json PayResultInfo::ToJson() const {
    nlohmann::json json = {{"serverProductId", serverProductId}};
    if (diamond) {
        json["diamond"] = *diamond;
    }
    if (coin) {
        json["coin"] = *coin;
    }
    if (rewardCount) {
        json["rewardCount"] = *rewardCount;
    }
    return json;
}

void from_json(const nlohmann::json& json, PayResultInfo& record) {
    record = PayResultInfo::FromJson(json);
}

} // namespace KestroCat::Model
