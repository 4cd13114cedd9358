/*
 * Copies the account service's login answer out of parsed JSON into a new record, one wire key per
 * field, and offers the same decoding to nlohmann's get<T>() through from_json.
 */
#include "game/core/rest/VisitorLoginModel.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

VisitorLoginModel VisitorLoginModel::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "VisitorLoginModel");
    VisitorLoginModel record;
    RestFields::Read(json, "access_token", record.access_token);
    RestFields::Read(json, "refresh_token", record.refresh_token);
    RestFields::Read(json, "openid", record.openid);
    RestFields::Read(json, "scope", record.scope);
    RestFields::Read(json, "token_type", record.token_type);
    RestFields::ReadCarriedText(json, "expires_in", record.expires_in);
    return record;
}

// The assignment runs only after FromJson returned, so a decode that throws leaves the caller's
// record as it was.
void from_json(const nlohmann::json& json, VisitorLoginModel& record) {
    record = VisitorLoginModel::FromJson(json);
}

} // namespace KestroCat::Model
