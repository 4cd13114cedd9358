/*
 * Converts a refused command and its copies of the state between JSON and the record. The four
 * state parts are optionals, so a part that was not sent can be told from one holding default
 * values.
 */
#include "game/protocol/ErrorMsg.h"

#include "game/model/JsonFields.h"

namespace KestroCat::Model {

namespace {

// Decodes into a local record and sets the field only when ReadRecord reports true; otherwise the
// optional stays as it was. Record needs a default constructor.
template <class Record>
void ReadOptional(const nlohmann::json& json, const char* key, std::optional<Record>& field) {
    Record record;
    if (JsonFields::ReadRecord(json, key, record)) {
        field = std::move(record);
    }
}

} // namespace

ErrorMsg ErrorMsg::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "ErrorMsg");
    ErrorMsg error;
    JsonFields::ReadString(json, "requestType", error.RequestType);
    JsonFields::ReadString(json, "msg", error.Msg);
    ReadOptional(json, "player", error.Player);
    ReadOptional(json, "task", error.Task);
    ReadOptional(json, "box", error.Box);
    // Tested here because ReadStringList fills a plain vector: a missing or null "equip" leaves
    // Equip unset, while [] still sets it.
    if (const auto equip = json.find("equip"); equip != json.end() && !equip->is_null()) {
        std::vector<std::string> list;
        JsonFields::ReadStringList(json, "equip", list);
        error.Equip = std::move(list);
    }
    return error;
}

nlohmann::ordered_json ErrorMsg::ToJson() const {
    // ordered_json keeps the order of the assignments below, so moving a block changes the wire
    // order.
    nlohmann::ordered_json json;
    json["msg"] = Msg;
    json["requestType"] = RequestType;
    if (Player) {
        json["player"] = Player->ToJson();
    }
    if (Task) {
        json["task"] = Task->ToJson();
    }
    if (Box) {
        json["box"] = Box->ToJson();
    }
    if (Equip) {
        json["equip"] = *Equip;
    }
    return json;
}

} // namespace KestroCat::Model
