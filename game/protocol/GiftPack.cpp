/*
 * Converts a gift pack and its milestone rows between JSON and the record.
 */
#include "game/protocol/GiftPack.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

GiftPack GiftPack::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "GiftPack");
    GiftPack record;
    RestFields::Read(json, "vip", record.vip);
    RestFields::Read(json, "progressList", record.progressList);
    return record;
}

nlohmann::json GiftPack::ToJson() const {
    // GiftItem has from_json but no to_json, so nlohmann could not turn the vector into an array
    // unaided.
    return {{"vip", vip}, {"progressList", RestFields::Value(progressList)}};
}

void from_json(const nlohmann::json& json, GiftPack& record) {
    record = GiftPack::FromJson(json);
}

} // namespace KestroCat::Model
