/*
 * Parses the two growth packs from one JSON object, each into its own optional.
 */
#include "game/core/rest/GiftPackMsg.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

GiftPackMsg GiftPackMsg::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "GiftPackMsg");
    GiftPackMsg record;
    RestFields::Read(json, "player_lv_grow", record.player_lv_grow);
    RestFields::Read(json, "box_lv_grow", record.box_lv_grow);
    return record;
}

// Parses into a temporary first, so a failure does not leave record half filled.
void from_json(const nlohmann::json& json, GiftPackMsg& record) {
    record = GiftPackMsg::FromJson(json);
}

} // namespace KestroCat::Model
