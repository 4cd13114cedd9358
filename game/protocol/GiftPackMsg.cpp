/*
 * Converts the two gift packs between JSON and their record and finds a pack by name; the same
 * constants serve as JSON keys and lookup names.
 */
#include "game/protocol/GiftPackMsg.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

GiftPackMsg GiftPackMsg::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "GiftPackMsg");
    GiftPackMsg record;
    RestFields::Read(json, PlayerLevelPack, record.player_lv_grow);
    RestFields::Read(json, BoxLevelPack, record.box_lv_grow);
    return record;
}

nlohmann::json GiftPackMsg::ToJson() const {
    // Started as an object so that two absent packs give {} instead of null.
    nlohmann::json json = nlohmann::json::object();
    RestFields::WriteIfSet(json, PlayerLevelPack, player_lv_grow);
    RestFields::WriteIfSet(json, BoxLevelPack, box_lv_grow);
    return json;
}

// The pointer leads into this record and is valid no longer than it. Non-null means the name is
// known; the optional behind it may still be empty.
std::optional<GiftPack>* GiftPackMsg::Pack(std::string_view name) {
    if (name == PlayerLevelPack) {
        return &player_lv_grow;
    }
    if (name == BoxLevelPack) {
        return &box_lv_grow;
    }
    return nullptr;
}

void from_json(const nlohmann::json& json, GiftPackMsg& record) {
    record = GiftPackMsg::FromJson(json);
}

} // namespace KestroCat::Model
