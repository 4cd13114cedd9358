/*
 * Converts one milestone row between JSON and its record, keeping the requirement and reward texts
 * unsplit.
 */
#include "game/protocol/GiftItem.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

GiftItem GiftItem::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "GiftItem");
    GiftItem record;
    RestFields::Read(json, "req", record.req);
    RestFields::Read(json, "rew", record.rew);
    RestFields::Read(json, "vipRew", record.vipRew);
    RestFields::Read(json, "rec", record.rec);
    RestFields::Read(json, "vipRec", record.vipRec);
    return record;
}

// The texts go out as stored: a reward of kind 2 and count 50 stays "2_50", and splitting it is
// left to callers.
nlohmann::json GiftItem::ToJson() const {
    return {{"req", req}, {"rew", rew}, {"vipRew", vipRew}, {"rec", rec}, {"vipRec", vipRec}};
}

void from_json(const nlohmann::json& json, GiftItem& record) {
    record = GiftItem::FromJson(json);
}

} // namespace KestroCat::Model
