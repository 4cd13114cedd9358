/*
 * Assembles the player's state from nested records, each decoded by its own type, and writes it
 * back under the same keys.
 */
#include "game/model/UserInfo.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

UserInfo UserInfo::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "UserInfo");
    UserInfo user;
    JsonFields::ReadRecord(json, "player", user.BaseInfo);
    // Read into a local first, so the field stays unset when the key is missing or null.
    Model::CurMainlineTaskMsg task;
    if (JsonFields::ReadRecord(json, "task", task)) {
        user.CurMainlineTaskMsg = task;
    }
    JsonFields::ReadRecord(json, "box", user.BoxInfo);
    JsonFields::ReadStringList(json, "equip", user.EquipmentsStr);
    return user;
}

nlohmann::json UserInfo::ToJson() const {
    nlohmann::json json = {
        {"player", BaseInfo.ToJson()}, {"box", BoxInfo.ToJson()}, {"equip", EquipmentsStr}};
    // Without a task the key is left out, which FromJson reads back as unset.
    if (CurMainlineTaskMsg) {
        json["task"] = CurMainlineTaskMsg->ToJson();
    }
    return json;
}

} // namespace KestroCat::Model
