/*
 * Converts small socket messages between JSON and plain structs. Each FromJson checks the incoming
 * value and fills a struct whose defaults stand for absent keys, and each ToJson builds the
 * matching object. The sale and level-up bodies borrow the user record's decoder, while the
 * command at the end reads the envelope itself and tolerates bad input instead of throwing.
 */
#include "game/protocol/SocketBodies.h"

#include "game/model/JsonFields.h"
#include "game/model/UserBaseInfo.h"

namespace KestroCat::Protocol {

using Model::JsonFields;

namespace {

// A missing or null key leaves the field as the caller set it. The parser stores non-negative
// integers as unsigned, so 9223372036854775808 reaches the first check and is refused rather than
// wrapping to a negative number; fractions and strings fail the second.
void ReadInt64(const nlohmann::json& object, const char* key, int64_t& field) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return;
    }
    if (found->is_number_unsigned()) {
        if (found->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
            throw Model::ModelDecodeError(key, "integer out of range");
        }
        field = found->get<int64_t>();
        return;
    }
    if (!found->is_number_integer()) {
        throw Model::ModelDecodeError(key, std::string("expected an integer, got ") + found->type_name());
    }
    field = found->get<int64_t>();
}

} // namespace

EquipmentBody EquipmentBody::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "equipment message");
    EquipmentBody body;
    const auto found = json.find("equipId");
    // Checked here so that a missing key leaves the optional disengaged instead of holding an
    // empty string.
    if (found != json.end() && !found->is_null()) {
        std::string equipId;
        JsonFields::ReadString(json, "equipId", equipId);
        body.equipId = std::move(equipId);
    }
    return body;
}

nlohmann::json EquipmentBody::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    if (equipId) {
        json["equipId"] = *equipId;
    }
    return json;
}

SaleBody SaleBody::FromJson(const nlohmann::json& json) {
    // Decodes the whole user record and keeps two of its fields, so that record's checks decide
    // what is accepted.
    const auto base = Model::UserBaseInfo::FromJson(json);
    return {base.Coin, base.AllExp};
}

nlohmann::json SaleBody::ToJson() const {
    return {{"coin", coin}, {"exp", exp}};
}

LevelUpBody LevelUpBody::FromJson(const nlohmann::json& json) {
    const auto base = Model::UserBaseInfo::FromJson(json);
    return {base.Level, base.AllExp};
}

nlohmann::json LevelUpBody::ToJson() const {
    return {{"lv", lv}, {"exp", exp}};
}

BoxExpBody BoxExpBody::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "BoxExp");
    BoxExpBody body;
    JsonFields::ReadInt(json, "exp", body.exp);
    JsonFields::ReadInt(json, "coin", body.coin);
    return body;
}

nlohmann::json BoxExpBody::ToJson() const {
    return {{"exp", exp}, {"coin", coin}};
}

BoxLvUpBody BoxLvUpBody::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "BoxLvUp");
    BoxLvUpBody body;
    JsonFields::ReadInt(json, "status", body.status);
    ReadInt64(json, "et", body.et);
    return body;
}

nlohmann::json BoxLvUpBody::ToJson() const {
    return {{"status", status}, {"et", et}};
}

BoxLvAccCommand BoxLvAccCommand::FromEnvelope(const nlohmann::json& envelope) {
    BoxLvAccCommand command;
    if (!envelope.is_object()) {
        return command;
    }
    const auto it = envelope.find(TimesKey);
    // A fraction such as 2.0 is not an integer to the library, so times stays 0.
    if (it != envelope.end() && it->is_number_integer()) {
        command.times = it->get<int64_t>();
    }
    return command;
}

} // namespace KestroCat::Protocol
